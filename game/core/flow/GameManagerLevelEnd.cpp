// The end of a level: closing the level complete screen (a challenge offer or the next
// level), the rewarded requests of the end screens and of play, and the debug entries.
#include "game/core/flow/GameManager.h"
#include "game/core/flow/GameUIManager.h"
#include "game/core/flow/RVManager.h"
#include "game/debug/DevelopmentBuild.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/economy/SkinManager.h"
#include "game/player/input/InputManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUITemplateManager.h"

using KUI::KUIActions;

namespace {
// The win test of the next frame passes for any level with at most this many enemies.
constexpr int kDebugCompletedKills = 1000;
}  // namespace

// Ends in one of two ways: the challenge offer, which returns without starting a level, or
// StartGame. A challenge level that has just been played never leads to another offer, because the
// test is skipped in challenge mode.
void GameManager::GameCompletePanelCloseHandler() {
    if (KUI::KUITemplateManager* kit = KUI::KUITemplateManager::Instance()) kit->HideLevelCompleted();
    LevelManager* levels = LevelManager::Instance();
    int level = levels->Current();
    if (!InChallengeMode() && settings) {
        // With firstLevelChallenge 5 and ShowChallengeEveryNLevels 3, levels 5, 8 and 11 get an
        // offer, while level 4 gives -1 and gets none. An interval of 0 leaves only the first
        // offer, and testing it before the remainder avoids a division by zero.
        int sinceFirst = level - settings->firstLevelChallenge;
        bool offerLevel = sinceFirst == 0 || (sinceFirst > 0 && settings->ShowChallengeEveryNLevels > 0 &&
                                              sinceFirst % settings->ShowChallengeEveryNLevels == 0);
        if (offerLevel) {
            KUIActions::HideLevelLostAction.Raise();
            KUIActions::HideLevelCompleteAction.Raise();
            status = Status::ChallengeOffer;
            Raise(EnteredInChallengeOfferState);
            return;
        }
    }
    if (InChallengeMode()) {
        GameData& record = *SaveManager::Instance()->gameData;
        int count = levels->ChallengeLevelsCardinality();
        // Wraps round the challenge list: with 4 levels, index 3 is followed by 0. An empty list
        // just counts up, since a remainder by 0 is undefined.
        record.LastChallengeIndex = count > 0 ? (record.LastChallengeIndex + 1) % count : record.LastChallengeIndex + 1;
        // Must come before StartGame, which picks a challenge level for as long as this flag is
        // true.
        challengeMode->SetValue(false);
    }
    StartGame();
}

// ---------------------------------------------------------------- rewarded requests
// A callback may come a video later: the manager may be gone by then.

void GameManager::RequestSkipLevel() {
    engine::Ref<GameManager> self(this);
    RVManager::Instance()->RequestRV(
        [self] {
            if (self) self->SkipLevel();
        },
        "SkipLevel");
}

void GameManager::RequestInGameSkipLevel() {
    engine::Ref<GameManager> self(this);
    RVManager::Instance()->RequestRV(
        [self] {
            if (!self) return;
            GameUIManager* ui = GameUIManager::Instance();
            if (ui->InGameSkipButton) ui->InGameSkipButton->Hide();
            self->SkipLevel();
        },
        "InGameSkip");
}

// Counts as a win for progress only: no coins, no skin progress, GameOverInLastSession kept.
void GameManager::SkipLevel() {
    Raise(GameCompleted);
    Raise(GameEnded);
    status = Status::Celebrating;
    SaveManager* save = SaveManager::Instance();
    // Stored before StartGame below, which reads the saved level: skipping level 7 stores 8, so 8
    // is started.
    save->SetLevelProgress(LevelManager::Instance()->Current() + 1);
    save->Save();
    KUI::KUITemplateManager* kit = KUI::KUITemplateManager::Instance();
    if (kit) kit->AddUpgradeLevelLabel();
    InputManager::Instance()->inhibited = true;
    if (kit) kit->HideGameLost();
    StartGame();
}

// Needs no reference to the manager, unlike the other requests here, because the callback only
// raises a static action.
void GameManager::RequestMultiplier() {
    RVManager::Instance()->RequestRV([] { KUIActions::MultiplyAction.Raise(); }, "MultiplyCoins");
}

void GameManager::RequestSkinUnlock() {
    engine::Ref<GameManager> self(this);
    RVManager::Instance()->RequestRV(
        [self] {
            if (!self) return;
            SkinManager* skins = SkinManager::Instance();
            // Read once, so the skin that is unlocked is also the one put on and saved.
            int revealed = skins->LastRevealedIndex();
            skins->UnlockSkin(revealed);
            SaveManager::Instance()->gameData->CurrentSkin = revealed;
            SaveManager::Instance()->Save();
            if (KUI::KUITemplateManager* kit = KUI::KUITemplateManager::Instance()) kit->HideLevelCompleted();
            // Takes the same way out as closing the screen by hand, so a challenge offer that is
            // due still appears.
            self->GameCompletePanelCloseHandler();
        },
        "GetSkin");
}

// ---------------------------------------------------------------- debug entries

void GameManager::DebugSkipLevel() {
    // Unlike SkipLevel, writes no progress and raises no end-of-level signals here.
    if (Korvel::IsDevelopmentBuild()) StartGame(LevelManager::Instance()->Current() + 1);
}
void GameManager::DebugReloadLevel() {
    if (Korvel::IsDevelopmentBuild()) StartGame();
}
void GameManager::DebugStartLevel(int index) {
    if (Korvel::IsDevelopmentBuild()) StartGame(index);
}
void GameManager::DebugCompletedLevel() {
    if (!Korvel::IsDevelopmentBuild()) return;
    // Leaves the win to the state machine, so the usual steps after a win follow instead of being
    // repeated here. The kill count set below is in place before the next frame tests it.
    status = Status::CheckingIfWon;
    ScoreManager::Instance()->_current = kDebugCompletedKills;
}
void GameManager::DebugToggleADS(bool on) {
    // Changes only the flag that KInterstitial goes by; the rewarded requests above do not look at
    // it.
    if (Korvel::IsDevelopmentBuild()) adsON = on;
}
