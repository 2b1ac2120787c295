/*
 * Filters log messages by level, hands them to a listener and prints them to stderr, with colour
 * mark-up turned into escapes when colour is on. The printf-style calls format into a stack buffer
 * and join the plain ones in Write, which applies the filter, then the listener, then the quiet
 * flag, then the output. All settings live in one LogState, so a change affects the next message
 * from any caller.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    Log::Listener listener;
    int colour = -1;  // -1: not decided yet
    bool quiet = false;
    Log::Level lowest = Log::Level::Info;
};

LogState& State() {
    // Built on first call, so logging also works from other static initialisers.
    static LogState state;
    return state;
}

const char* AnsiForColour(std::string_view name) {
    struct Entry {
        const char* name;
        const char* code;
    };
    static const Entry kColours[] = {
        {"red", "\x1b[31m"},     {"green", "\x1b[32m"},        {"yellow", "\x1b[33m"}, {"blue", "\x1b[34m"},
        {"magenta", "\x1b[35m"}, {"cyan", "\x1b[36m"},         {"white", "\x1b[37m"},  {"grey", "\x1b[90m"},
        {"gray", "\x1b[90m"},    {"orange", "\x1b[38;5;208m"}, {"black", "\x1b[30m"},
    };
    for (const auto& e : kColours)
        if (name == e.name) return e.code;
    // An unknown name gives the default foreground, and the caller still stacks it, so its closing
    // tag has something to pop.
    return "\x1b[39m";
}

}  // namespace

// Scans once, copying plain characters and replacing tags. An ANSI reset clears every style, so a
// closing tag pops the newest entry and replays the rest: in "<color=red>a<b>b</b>c</color>", the
// "</b>" emits a reset and then red again, keeping c red. Either closing tag pops whatever is
// newest, whichever tag opened it.
std::string Log::ToAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::vector<const char*> stack;  // open styles, to restore after a closing tag
    auto restore = [&] {
        out += "\x1b[0m";
        for (const char* code : stack) out += code;
    };
    size_t i = 0;
    while (i < text.size()) {
        std::string_view rest = text.substr(i);
        if (rest.starts_with("<color=")) {
            size_t end = rest.find('>');
            // Without a '>' the tag is incomplete, and its characters are copied as ordinary text.
            if (end != std::string_view::npos) {
                std::string_view name = rest.substr(7, end - 7);
                if (!name.empty() && name.front() == '"') name = name.substr(1, name.size() - 2);
                const char* code = AnsiForColour(name);
                stack.push_back(code);
                out += code;
                i += end + 1;
                continue;
            }
        } else if (rest.starts_with("</color>") || rest.starts_with("</b>")) {
            if (!stack.empty()) stack.pop_back();
            restore();
            i += rest.starts_with("</b>") ? 4 : 8;
            continue;
        } else if (rest.starts_with("<b>")) {
            stack.push_back("\x1b[1m");
            out += "\x1b[1m";
            i += 3;
            continue;
        }
        out += text[i++];
    }
    // Tags left open must not colour what follows.
    if (!stack.empty()) out += "\x1b[0m";
    return out;
}

namespace {
void WriteFormatted(Log::Level level, const char* format, va_list args) {
    constexpr size_t kLineCapacity = 512;
    char line[kLineCapacity];
    int n = std::vsnprintf(line, sizeof line, format, args);
    if (n < 0) return;
    // vsnprintf returns the untruncated length: a 600-character message gives n = 600 while the
    // buffer holds 511 and a terminator, hence the clamp.
    Log::Write(level, std::string_view(line, std::min(size_t(n), sizeof line - 1)));
}
}  // namespace

void Log::Infof(const char* format, ...) {
    if (!Enabled(Level::Info)) return;
    va_list args;
    va_start(args, format);
    WriteFormatted(Level::Info, format, args);
    va_end(args);
}

void Log::Debugf(const char* format, ...) {
    if (!Enabled(Level::Debug)) return;
    va_list args;
    va_start(args, format);
    WriteFormatted(Level::Debug, format, args);
    va_end(args);
}

void Log::SetLowestLevel(Level level) { State().lowest = level; }
Log::Level Log::lowestLevel() { return State().lowest; }

// Matches exact lowercase names; out is untouched on failure.
bool Log::ParseLevel(std::string_view name, Level& out) {
    static constexpr std::pair<std::string_view, Level> kNames[] = {
        {"debug", Level::Debug}, {"info", Level::Info}, {"warning", Level::Warning}, {"error", Level::Error}};
    for (const auto& [n, level] : kNames)
        if (n == name) {
            out = level;
            return true;
        }
    return false;
}

void Log::Write(Level level, std::string_view text) {
    LogState& s = State();
    if (level < s.lowest) return;
    // Runs before the quiet test and gets the text with its mark-up unconverted.
    if (s.listener) s.listener(level, text);
    if (s.quiet) return;
    // Decided at the first line that gets this far, then kept, unless SetColourOutput has already
    // chosen.
    if (s.colour < 0) s.colour = isatty(fileno(stderr)) ? 1 : 0;
    if (s.colour) {
        // Errors and warnings are tinted on a terminal; the text itself stays the game's.
        const char* tint = level == Level::Error ? "\x1b[31m" : (level == Level::Warning ? "\x1b[33m" : "");
        std::string line = ToAnsi(text);
        std::fprintf(stderr, "%s%s\x1b[0m\n", tint, line.c_str());
    } else {
        // The view need not be null-terminated, so its length is passed.
        std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    }
}

void Log::Fatal(std::string_view text) {
    State().quiet = false;
    // Error is the highest level, so no lowest level can filter this out.
    Write(Level::Error, text);
    std::fflush(stderr);
    std::abort();
}

void Log::SetListener(Listener listener) { State().listener = std::move(listener); }
void Log::SetColourOutput(bool on) { State().colour = on ? 1 : 0; }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

std::string MaskSecret(std::string_view secret) { return std::string(secret.substr(0, 4)) + "..."; }

}  // namespace engine
