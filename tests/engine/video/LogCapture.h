// Captures the log lines of one test (and keeps them off stderr).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace kbtest {

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetQuiet(true);
        engine::Log::SetListener([this](engine::Log::Level level, std::string_view text) {
            lines.push_back(std::string(text));
            if (level == engine::Log::Level::Error) errors.push_back(std::string(text));
        });
    }
    ~LogCapture() {
        engine::Log::SetListener(nullptr);
        engine::Log::SetQuiet(false);
    }
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

}  // namespace kbtest
