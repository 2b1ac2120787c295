/*
 * Installs itself as the log's listener and keeps each line it hears. The text and its level go
 * into two vectors at the same index, which the level filter relies on. Error lines are copied to
 * a third.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace kbtest {

LogCapture::LogCapture(engine::Log::Level lowest) : lowestBefore_(engine::Log::lowestLevel()) {
    engine::Log::SetLowestLevel(lowest);
    engine::Log::SetQuiet(true);
    engine::Log::SetListener([this](engine::Log::Level level, std::string_view text) {
        lines_.emplace_back(text);
        levels_.push_back(level);
        if (level == engine::Log::Level::Error) errors_.emplace_back(text);
    });
}

// The listener holds this object's address, so it must be removed before the vectors are
// destroyed.
LogCapture::~LogCapture() {
    engine::Log::SetListener(nullptr);
    engine::Log::SetQuiet(false);
    engine::Log::SetLowestLevel(lowestBefore_);
}

std::vector<std::string> LogCapture::AtLeast(engine::Log::Level level) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (levels_[i] >= level) out.push_back(lines_[i]);
    return out;
}

int LogCapture::Count(engine::Log::Level level) const { return int(std::count(levels_.begin(), levels_.end(), level)); }

bool LogCapture::Contains(std::string_view text) const {
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// All three are emptied together to keep lines and levels paired; listening goes on.
void LogCapture::Clear() {
    lines_.clear();
    levels_.clear();
    errors_.clear();
}

}  // namespace kbtest
