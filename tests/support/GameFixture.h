// The headless game for tests: a fresh engine on the virtual clock with every type
// registered, a fresh temporary data directory for the preference store, the real data
// (or a data root written for the test), the pointer driven through the input queue, frames
// advanced on demand and objects found by name. A test reads like what a player does:
//     HeadlessGame game;
//     game.LoadScene("Game");
//     game.Tap({540, 300});
//     game.Frames(30);
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/DataError.h"
#include "engine/scene/Engine.h"

namespace kbtest {

// A fresh empty directory under the system's temporary folder, removed at the end.
class ScratchDir {
public:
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

// Every log line while it lives (stderr stays quiet).
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& all() const { return lines_; }
    std::vector<std::string> errors() const;
    bool Contains(std::string_view text) const;
    void Clear() {
        lines_.clear();
        errorFlags_.clear();
    }

private:
    std::vector<std::string> lines_;
    std::vector<bool> errorFlags_;
};

class HeadlessGame {
public:
    // The game's own data (data/ of the source tree), or a data root written for the test.
    explicit HeadlessGame(const std::filesystem::path& dataRoot = KB_SOURCE_DATA_DIR);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    // The preference store's directory (prefs.json lives there).
    const std::filesystem::path& dataDir() const { return prefsDir_.path(); }
    // Every data error reported while the game lives (empty for good data).
    std::vector<std::string> dataErrors() const;
    const LogLines& log() const { return log_; }
    LogLines& log() { return log_; }

    // Builds a scene of the build list now (the way the engine does at a frame's end).
    bool LoadScene(std::string_view name);
    void Frames(int count);
    // Frames until `seconds` of game time have passed (at least one frame).
    void Seconds(float seconds);
    // Frames until pred holds; false when it did not within maxFrames.
    template <class Pred>
    bool FramesUntil(Pred pred, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine_->RunFrame();
        }
        return pred();
    }

    // The pointer, in screen pixels (origin bottom-left); each takes effect on the next frame.
    void Press(engine::Vec2 at);
    void Drag(engine::Vec2 to);
    void Release(engine::Vec2 at);
    // Press and release at one point, one frame apart.
    void Tap(engine::Vec2 at);

    // The first live object of that name in the loaded scenes, or nullptr.
    engine::SceneObject* Find(std::string_view name) const;
    // The prefs.json file as JSON text on disk ("" when absent).
    std::string PrefsFileText() const;

private:
    ScratchDir prefsDir_{"kb_prefs"};
    LogLines log_;
    engine::DataErrorCollector dataErrors_;
    // Ended before the data root is reset: components may reach their assets when disabled.
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
};

}  // namespace kbtest
