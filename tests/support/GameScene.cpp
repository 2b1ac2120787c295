#include "tests/support/GameScene.h"

#include <algorithm>

#include "engine/data/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UIRect.h"
#include "game/core/EventManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/save/GameData.h"
#include "game/core/save/SaveManager.h"
#include "game/core/tutorial/VideoTutorialManager.h"

namespace kbtest {

namespace {
constexpr int kFirstLevelPastTutorials = 2;
constexpr float kHandGuardSeconds = 0.5f;  // the start hand ignores taps this long after it shows

// Runs until a level has been set up (counted from now) and the state machine has decided.
bool UntilLevelSetUp(HeadlessGame& game) {
    bool setUp = false;
    using Korvel::LevelManagement::LevelLoadManager;
    engine::SlotToken token = LevelLoadManager::OnLevelLoaded.Add([&] { setUp = true; });
    bool ready =
        game.FramesUntil([&] { return setUp && GameManager::Instance()->status != GameManager::Status::PreIntro; });
    LevelLoadManager::OnLevelLoaded.Remove(token);
    return ready;
}

// The game scene started from the stored record.
bool StartStoredGame(HeadlessGame& game) {
    if (!game.LoadScene("Game")) return false;
    // The level is set up 0.6 s and four frames after the first start; the state machine then
    // decides on the next frame.
    return UntilLevelSetUp(game);
}

// Challenge `index` next, accepted as the challenge screen does, and run until it is set up.
bool AcceptChallenge(HeadlessGame& game, int index) {
    GameManager* manager = GameManager::Instance();
    SaveManager* save = SaveManager::Instance();
    if (!manager->challengeMode || !save->gameData) return false;
    save->gameData->LastChallengeIndex = index - 1;  // the next challenge is the last one + 1
    manager->challengeMode->SetValue(true);
    manager->StartGame();
    return UntilLevelSetUp(game);
}
}  // namespace

void StoreSavedLevel(int level, int lastChallengeIndex) {
    GameData record;
    record.Initialize();
    record.LastUnlockedLevel = level;
    record.LastChallengeIndex = lastChallengeIndex;
    engine::Prefs::SetString("0.9", record.ToJson().dump());
}

int StoredLevelOnDisk(const HeadlessGame& game) {
    engine::Json prefs = engine::Json::parse(game.PrefsFileText(), nullptr, false);
    if (!prefs.is_object() || !prefs.contains("0.9")) return -1;
    // The store keeps typed values; a string value is the record's JSON text.
    const engine::Json& entry = prefs["0.9"];
    std::string text = entry.is_string()                              ? entry.get<std::string>()
                       : entry.is_object() && entry.contains("value") ? entry["value"].get<std::string>()
                                                                      : std::string();
    engine::Json record = engine::Json::parse(text, nullptr, false);
    return record.is_object() && record.contains("LastUnlockedLevel") ? record["LastUnlockedLevel"].get<int>() : -1;
}

bool StartGameAt(HeadlessGame& game, int level) {
    StoreSavedLevel(level);
    return StartStoredGame(game);
}

bool StartChallengeAt(HeadlessGame& game, int index) {
    StoreSavedLevel(kFirstLevelPastTutorials);
    return StartStoredGame(game) && AcceptChallenge(game, index);
}

bool TapToPlay(HeadlessGame& game) {
    game.Seconds(kHandGuardSeconds);
    game.Tap(ScreenCenterOf(game.Find("Hand")));
    game.Frames(1);  // the click lands after this frame's update; play starts on the next
    return GameManager::Instance()->status == GameManager::Status::Playing;
}

bool SkipTutorialVideo(HeadlessGame& game) {
    using Korvel::VideoTutorial::VideoTutorialManager;
    if (VideoTutorialManager::isActive) VideoTutorialManager::OnHideVideo.Raise();
    return game.FramesUntil([] { return !VideoTutorialManager::isActive; }, 120);
}

engine::Vec2 ScreenCenterOf(const engine::SceneObject* uiObject) {
    const engine::UIRect* r = uiObject ? uiObject->Get<engine::UIRect>() : nullptr;
    return r ? r->screenRect().center() : engine::Vec2{};
}

SignalLog::~SignalLog() {
    for (auto& [signal, token] : tokens_) signal->Unregister(token);
}

void SignalLog::Watch(GameSignal* signal, std::string name) {
    if (!signal) return;
    tokens_.emplace_back(signal, signal->Register([this, name] { raised_.push_back(name); }));
}

int SignalLog::Count(const std::string& name) const { return int(std::count(raised_.begin(), raised_.end(), name)); }

void KillOneEnemy() {
    ScoreManager::Instance()->AddToCurrent(1);
    Korvel::EventManager::Invoke("EnemyDied");
}

}  // namespace kbtest
