// What the harnesses share: quiet logs, and a scratch directory of their own for readers that
// take files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kbfuzz {

// The log is silenced once: a harness runs thousands of inputs a second.
void QuietLogs();

// A directory made once per process under the system's temporary folder.
const std::filesystem::path& ScratchDirectory();

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kbfuzz
