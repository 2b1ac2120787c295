// A fresh data directory per test, the store pointed at it, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace kbtest {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The file as JSON, or a discarded value when it does not parse.
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    return nlohmann::json::parse(ReadText(file), nullptr, false);
}

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::ResetForTests(dir); }
    void TearDown() override { engine::Prefs::ResetForTests(dir); }

    std::filesystem::path File(const std::string& name = "prefs.json") const { return dir / name; }

    // Forgets the store in memory; the next use reads it from disk.
    void Reload() { engine::Prefs::ResetForTests(dir); }

    std::vector<std::filesystem::path> CorruptCopies() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) found.push_back(entry.path());
        return found;
    }

    kbtest::ScratchDir scratch_{"kb-prefs"};
    const std::filesystem::path dir = scratch_.path();
    LogCapture log;
};

}  // namespace kbtest
