/*
 * Keeps at most one SDL controller open and sends rumble to it. IsAttached is the step that finds
 * and opens a device, so Rumble and StopRumble do nothing until it has succeeded. Open takes a
 * reference on SDL's controller subsystem, and the destructor gives it back after closing the
 * controller.
 */
#include "engine/platform/SdlRumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kMotorFullScale = 0xFFFF;
constexpr float kMillisecondsPerSecond = 1000;

SDL_GameController* AsController(void* p) { return static_cast<SDL_GameController*>(p); }

Uint16 MotorLevel(float strength) { return Uint16(std::lround(std::clamp(strength, 0.0f, 1.0f) * kMotorFullScale)); }

}  // namespace

std::unique_ptr<SdlRumble> SdlRumble::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("game controllers unavailable: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRumble>(new SdlRumble());
}

SdlRumble::~SdlRumble() {
    CloseController();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumble::CloseController() {
    if (controller_) SDL_GameControllerClose(AsController(controller_));
    controller_ = nullptr;
}

bool SdlRumble::IsAttached() {
    if (controller_ && SDL_GameControllerGetAttached(AsController(controller_))) return true;
    // The handle of an unplugged controller is released before the search, which may store a new
    // one.
    CloseController();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* found = SDL_GameControllerOpen(i);
        if (!found) continue;
        if (SDL_GameControllerHasRumble(found)) {
            controller_ = found;
            const char* name = SDL_GameControllerName(found);
            Log::Info(std::string("haptics: rumble on controller '") + (name ? name : "?") + "'");
            return true;
        }
        SDL_GameControllerClose(found);
    }
    return false;
}

void SdlRumble::Rumble(float lowFrequency, float highFrequency, float seconds) {
    if (!controller_) return;
    // A negative duration becomes 0; 0.25 seconds becomes 250 ms.
    Uint32 ms = Uint32(std::lround(std::max(0.0f, seconds) * kMillisecondsPerSecond));
    SDL_GameControllerRumble(AsController(controller_), MotorLevel(lowFrequency), MotorLevel(highFrequency), ms);
}

void SdlRumble::StopRumble() {
    if (controller_) SDL_GameControllerRumble(AsController(controller_), 0, 0, 0);
}

}  // namespace engine
