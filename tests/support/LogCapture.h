// Every log line written while it lives, error lines also apart; stderr stays quiet. The
// platform log has one listener, so the newest capture hears the lines until it ends. Debug
// lines are heard only by a capture that asks for them (and for as long as it lives).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace kbtest {

class LogCapture {
public:
    explicit LogCapture(engine::Log::Level lowest = engine::Log::Level::Info);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // The lines of `level` or a graver one, in order.
    std::vector<std::string> AtLeast(engine::Log::Level level) const;
    // How many lines were of exactly `level`.
    int Count(engine::Log::Level level) const;
    // Whether any line holds `text`.
    bool Contains(std::string_view text) const;
    void Clear();

private:
    std::vector<std::string> lines_;
    std::vector<engine::Log::Level> levels_;  // one per line
    std::vector<std::string> errors_;
    engine::Log::Level lowestBefore_;
};

}  // namespace kbtest
