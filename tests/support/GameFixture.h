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

#include "engine/core/Math.h"
#include "engine/data/DataError.h"
#include "engine/scene/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace kbtest {

// Every type of the engine and of the game, registered for loading data (again is harmless).
void RegisterDataTypes();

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
    const LogCapture& log() const { return log_; }
    LogCapture& log() { return log_; }

    // Builds a scene of the build list now (the way the engine does at a frame's end).
    bool LoadScene(std::string_view name);
    void Frames(int count);
    // Frames until `seconds` of game time have passed (at least one frame); while the game
    // clock stands still (an ad up, time frozen) real seconds count instead.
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
    LogCapture log_;
    engine::DataErrorCollector dataErrors_;
    // Ended before the data root is reset: components may reach their assets when disabled.
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
};

}  // namespace kbtest
