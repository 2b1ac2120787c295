/*
 * Makes a uniquely named directory, lets tests fill it, and deletes the whole tree on destruction.
 */
#include "tests/support/ScratchDir.h"

#include <stdlib.h>

#include <cassert>
#include <fstream>

namespace kbtest {

// mkdtemp picks a name no other process or test holds, so parallel test runs never share one.
ScratchDir::ScratchDir(std::string_view label) {
    // mkdtemp needs the six trailing X's and overwrites them in place, so `pattern` afterwards
    // holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(label) + "_XXXXXX")).string();
    [[maybe_unused]] char* made = mkdtemp(pattern.data());
    assert(made && "ScratchDir: the temporary folder refused a new directory");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& relative, std::string_view text) const {
    std::filesystem::path file = path_ / relative;
    // For "a/b.txt" this makes "a" first, since ofstream creates no folders.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void ScratchDir::CopyFrom(const std::filesystem::path& tree) const {
    std::filesystem::copy(tree, path_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace kbtest
