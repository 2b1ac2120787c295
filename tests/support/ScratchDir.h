// A fresh empty directory of its own under the system's temporary folder, removed with
// everything in it at the end of its scope.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kbtest {

class ScratchDir {
public:
    // `label` starts the directory's name, so a left-over directory says who made it.
    explicit ScratchDir(std::string_view label = "kb_test");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the directory (folders made as needed).
    void Write(const std::string& relative, std::string_view text) const;
    // Copies a directory tree into this one.
    void CopyFrom(const std::filesystem::path& tree) const;

private:
    std::filesystem::path path_;
};

}  // namespace kbtest
