// The platform log: one line per message to stderr. The game's colour mark-up
// (<color=yellow>...</color>, <b>...</b>) becomes ANSI colour on a terminal and is kept
// verbatim otherwise, so tests and tools read the game's exact texts. Lines below the lowest
// level (Info unless --log-level says otherwise) are dropped before anyone hears them: the
// per-shot and per-round lines are Debug, so a default run shows what a person reads.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    static void Debug(std::string_view text) { Write(Level::Debug, text); }

    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Warning(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }
    static void Write(Level level, std::string_view text);
    // printf-style into a fixed buffer (longer text is cut): no allocation, for lines written
    // during play.
    static void Infof(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Debugf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The lowest level written; lower lines cost no formatting.
    static void SetLowestLevel(Level level);
    static Level lowestLevel();
    static bool Enabled(Level level) { return level >= lowestLevel(); }
    // "debug", "info", "warning", "error".
    static bool ParseLevel(std::string_view name, Level& out);
    // A broken contract: the line goes out as an error (to stderr even when quiet, so the
    // reason of the stop is never lost), then the program aborts.
    [[noreturn]] static void Fatal(std::string_view text);

    // Mark-up turned into ANSI escapes (exposed for tests).
    static std::string ToAnsi(std::string_view text);

    // Every line also goes to the listener, when one is set (tests capture the log this way).
    using Listener = std::function<void(Level, std::string_view)>;
    static void SetListener(Listener listener);
    // Forces terminal detection (tests); by default it is isatty(stderr).
    static void SetColourOutput(bool on);
    // Silences stderr output (the listener still hears every line).
    static void SetQuiet(bool quiet);
};

// A secret shown in the log: its first 4 characters only.
std::string MaskSecret(std::string_view secret);

}  // namespace engine
