/*
 * Logs a warning the first time a name is passed and ignores repeats for the rest of the run.
 */
#include "game/core/NotBuiltYet.h"

#include <set>
#include <string>

#include "engine/core/Log.h"

void NotBuiltYet(std::string_view classDotMember) {
    static std::set<std::string, std::less<>> logged;
    if (logged.count(classDotMember)) return;
    logged.emplace(classDotMember);
    engine::Log::Warning(std::string(classDotMember) + ": not built yet");
}
