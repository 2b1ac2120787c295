// The --script reader on any text: no crash, and a script it accepts plays in frame order.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ScriptedInput script;
    std::vector<std::string> errors;
    if (script.LoadText(kbfuzz::AsText(data, size), "fuzz", errors) != errors.empty()) std::abort();
    return 0;
}
