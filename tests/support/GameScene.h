// Helpers for tests that run the game scene: the saved record, the game's managers, screen
// points of UI elements and a log of raised signals.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Slot.h"
#include "engine/scene/SceneObject.h"
#include "game/core/signals/ValueSignal.h"
#include "tests/support/GameFixture.h"

namespace kbtest {

// Stores a saved record that resumes at `level` with `lastChallengeIndex` the last challenge
// played (the other members at their new-record values).
void StoreSavedLevel(int level, int lastChallengeIndex = -1);
// The saved record's LastUnlockedLevel as prefs.json on disk holds it (-1 when absent).
int StoredLevelOnDisk(const HeadlessGame& game);

// Starts the game scene with the record resuming at `level` and runs until the level is set
// up and the state machine has left PreIntro. False when that did not happen.
bool StartGameAt(HeadlessGame& game, int level);
// Starts the game scene past the tutorials and accepts challenge `index` there as the challenge
// screen does; runs until the challenge level is set up. False when that did not happen.
bool StartChallengeAt(HeadlessGame& game, int index);
// Taps the start screen's hand once its guard time is past; true when play has begun.
bool TapToPlay(HeadlessGame& game);
// Closes the level's video tutorial, if one is up, as its skip button does; true once it is gone.
bool SkipTutorialVideo(HeadlessGame& game);

// The screen point at the centre of a UI element (laid out by the last UI pass).
engine::Vec2 ScreenCenterOf(const engine::SceneObject* uiObject);

// Records, in order, the names of the signals raised while it lives.
class SignalLog {
public:
    SignalLog() = default;
    ~SignalLog();
    SignalLog(const SignalLog&) = delete;
    SignalLog& operator=(const SignalLog&) = delete;

    void Watch(GameSignal* signal, std::string name);
    const std::vector<std::string>& raised() const { return raised_; }
    int Count(const std::string& name) const;
    void Clear() { raised_.clear(); }

private:
    std::vector<std::pair<GameSignal*, engine::SlotToken>> tokens_;
    std::vector<std::string> raised_;
};

// Raises "EnemyDied" the way an enemy's death does: one kill counted, then the named event.
void KillOneEnemy();

}  // namespace kbtest
