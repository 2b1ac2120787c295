// A fresh data directory per test, the store pointed at it, and the log captured.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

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
    struct Line {
        engine::Log::Level level;
        std::string text;
    };

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kb-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Prefs::ResetForTests(dir);
        engine::Log::SetQuiet(true);
        engine::Log::SetListener([this](engine::Log::Level level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }

    void TearDown() override {
        engine::Log::SetListener(nullptr);
        engine::Log::SetQuiet(false);
        engine::Prefs::ResetForTests(dir);
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path File(const std::string& name = "prefs.json") const { return dir / name; }

    // Forgets the store in memory; the next use reads it from disk.
    void Reload() { engine::Prefs::ResetForTests(dir); }

    int Count(engine::Log::Level level) const {
        int count = 0;
        for (const Line& line : lines) count += line.level == level;
        return count;
    }

    std::vector<std::filesystem::path> CorruptCopies() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) found.push_back(entry.path());
        return found;
    }

    std::filesystem::path dir;
    std::vector<Line> lines;
};

}  // namespace kbtest
