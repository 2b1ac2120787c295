// The preference store's reader on any file: no crash, and what it keeps is written as a file
// it reads back unchanged and without a complaint.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/prefs/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kbfuzz::QuietLogs();
    const std::filesystem::path& dir = kbfuzz::ScratchDirectory();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::string text;
    {
        engine::PrefsStore store;
        store.Load(file);
        text = store.ToText();
        store.Unload();  // nothing written: the reader alone is under test
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    engine::PrefsStore again;
    again.Load(file);
    if (again.dirty() || again.ToText() != text) std::abort();
    again.Unload();
    return 0;
}
