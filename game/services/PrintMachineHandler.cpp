/*
 * Sends a message to the engine log while printON is set, as an error or as information depending
 * on its type.
 */
#include "game/services/PrintMachineHandler.h"

#include <string>

#include "engine/core/Log.h"

namespace {

// A null result, unlike an empty string, tells Print to leave out the closing tag as well, so no
// lone "</color>" is written.
const char* OpeningTag(PrintMachineHandler::COLOR color) {
    switch (color) {
        case PrintMachineHandler::COLOR::YELLOW:
            return "<color=yellow>";
        case PrintMachineHandler::COLOR::GREEN:
            return "<color=green>";
        case PrintMachineHandler::COLOR::RED:
            return "<color=red>";
        default:
            return nullptr;
    }
}

}  // namespace

void PrintMachineHandler::Print(std::string_view message, TYPE type, COLOR color) {
    if (!printON) return;
    if (type == TYPE::ERROR) {
        // Errors go out without mark-up; the colour is ignored here.
        engine::Log::Error(message);
    } else if (type == TYPE::DEBUG) {
        const char* open = OpeningTag(color);
        if (open)
            engine::Log::Info(std::string(open) + std::string(message) + "</color>");
        else
            engine::Log::Info(message);
    }
}
