// The saved record's reader on any text: no crash, and what it makes of the text is a record
// the game's rules allow, which reads back as itself without a problem.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/core/save/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameData record;
    record.Initialize();
    std::vector<std::string> problems;
    if (!GameData::FromJson(kbfuzz::AsText(data, size), record, problems)) return 0;
    std::string saved = record.ToJson().dump();
    GameData again;
    std::vector<std::string> second;
    if (!GameData::FromJson(saved, again, second) || !second.empty() || again.ToJson().dump() != saved) std::abort();
    return 0;
}
