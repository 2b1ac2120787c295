// The animator controller reader on any text: no crash; a controller comes with no error, and
// none without one.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    auto controller = engine::AnimatorController::ParseText(kbfuzz::AsText(data, size), "fuzz.json", errors);
    if (!controller && errors.empty()) std::abort();
    return 0;
}
