// The template compiler on any level file, against the game's own data: no crash, whether the
// file compiles or not, and a template that compiles builds one instance.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzSupport.h"
#include "engine/EngineTypes.h"
#include "engine/data/DataError.h"
#include "engine/data/DataStartup.h"
#include "engine/data/Templates.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/GameTypes.h"

namespace {

constexpr const char* kInput = "levels/fuzz/Input";

// A copy of the game's data (named by KB_FUZZ_DATA, else data/ of the working directory) with
// the input written into it as a level.
const std::filesystem::path& DataCopy() {
    static const std::filesystem::path root = [] {
        const char* source = std::getenv("KB_FUZZ_DATA");
        std::filesystem::path copy = kbfuzz::ScratchDirectory() / "data";
        std::filesystem::copy(source ? source : "data", copy, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(copy / "levels" / "fuzz");
        return copy;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kbfuzz::QuietLogs();
    engine::RegisterEngineDataTypes();
    RegisterGameTypes();
    DataCopy();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine engine;
    std::ofstream(DataCopy() / (std::string(kInput) + ".json"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::DataErrorCollector quiet(true);
    if (!engine::InitData(DataCopy())) std::abort();  // the copy itself is good data
    engine::TemplateHandle level = engine::Templates::Load(kInput);
    if (level) std::unique_ptr<engine::SceneObject> built = level.Build();
    return 0;
}
