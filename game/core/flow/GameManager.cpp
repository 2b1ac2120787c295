/*
 * Drives a level from loading to victory as a state machine: OnUpdate runs the step of the current
 * status once a frame, and each step moves the status on when its condition is met. StartGame asks
 * for a level; PreIntro then leads either to a tutorial level, already in play, or to the start
 * screen and from there to play. A kill asks for a win check, and a win waits for the player to
 * come to rest, passes through a prize or gun shop state (challenges skip both) and is finalized
 * once, with progress saved. Buttons and panels act through slots connected in OnEnable, and other
 * parts of the game follow along through signals raised at the transitions.
 */
#include "game/core/flow/GameManager.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/boot/FadeScreenManager.h"
#include "game/core/flow/GameUIManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/tutorial/UITutorialScreens.h"
#include "game/core/worlds/WorldManager.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunsManager.h"
#include "game/economy/SkinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/player/input/InputManager.h"
#include "game/services/KADSManager.h"
#include "game/services/KanalyticsManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUITemplateManager.h"
#include "game/ui_kit/PauseManager.h"

using KUI::KUIActions;
using KUI::KUITemplateManager;

namespace {

// Events are found by exact name, so this must match the name used where the event is invoked.
constexpr const char* kEnemyDied = "EnemyDied";
constexpr const char* kWinDance = "dance2";
// A prefix: AddSkinProgress appends the level number, so level 3 ends in "Level_3".
constexpr const char* kSkinSuggestedEvent = "Rewarded:GetSkin:Suggested:Level_";

// StartGame is overloaded; the slots take the parameterless one.
constexpr void (GameManager::*kStartGame)() = &GameManager::StartGame;

// Looks the record up on each call instead of keeping a reference, so a replaced record is picked
// up. The save manager must already hold a record, as the pointer is dereferenced without a check.
GameData& Record() { return *SaveManager::Instance()->gameData; }

}  // namespace

// The strings are the names by which data and wired calls reach these members, so renaming a C++
// member must leave its string alone. The overload of StartGame that takes a level gets a name of
// its own, StartGameAt, because one name could not tell the two apart.
void GameManager::RegisterType() {
    using G = GameManager;
    engine::Reflect<G>("GameManager")
        .Field("paramsList", &G::paramsList)
        .Field("coinsEarned", &G::coinsEarned)
        .Field("OnSourceGunStoreVideo", &G::OnSourceGunStoreVideo)
        .Field("OnShowUIPermanentGun", &G::OnShowUIPermanentGun)
        .Field("OnShowUIGunTry", &G::OnShowUIGunTry)
        .Field("status", &G::status)
        .Field("settings", &G::settings)
        .Field("tutorialStep", &G::tutorialStep)
        .Field("adsON", &G::adsON)
        .Field("skipTutorial", &G::skipTutorial)
        .Field("GameEnded", &G::GameEnded)
        .Field("GameStarted", &G::GameStarted)
        .Field("GameCompleted", &G::GameCompleted)
        .Field("EnteredInGunShopState", &G::EnteredInGunShopState)
        .Field("EnteredInGetPrizeState", &G::EnteredInGetPrizeState)
        .Field("EnteredInChallengeOfferState", &G::EnteredInChallengeOfferState)
        .Field("challengeMode", &G::challengeMode)
        .Field("OnGameStartRequested", &G::OnGameStartRequested)
        .Method("StartGame", kStartGame)
        .Method("StartGameAt", static_cast<void (G::*)(int)>(&G::StartGame))
        .Method("OnTapToStartHidden", &G::OnTapToStartHidden)
        .Method("RefuseTrialAction", &G::RefuseTrialAction)
        .Method("CanFinalize", &G::CanFinalize)
        .Method("SetGunShopProposalFailed", &G::SetGunShopProposalFailed)
        .Method("GameCompletePanelCloseHandler", &G::GameCompletePanelCloseHandler)
        .Method("KInterstitial", &G::KInterstitial)
        .Method("RequestCoinsShop", &G::RequestCoinsShop)
        .Method("RequestSkipLevel", &G::RequestSkipLevel)
        .Method("RequestInGameSkipLevel", &G::RequestInGameSkipLevel)
        .Method("RequestMultiplier", &G::RequestMultiplier)
        .Method("RequestSkinUnlock", &G::RequestSkinUnlock)
        .Method("DebugSkipLevel", &G::DebugSkipLevel)
        .Method("DebugReloadLevel", &G::DebugReloadLevel)
        .Method("DebugStartLevel", &G::DebugStartLevel)
        .Method("DebugCompletedLevel", &G::DebugCompletedLevel)
        .Method("DebugToggleADS", &G::DebugToggleADS);
}

// ---------------------------------------------------------------- lifecycle

void GameManager::OnCreate() {
    initialFixedDeltaTime = engine::Time::fixedDeltaTime();
    // Read before the next line switches it off, since OnDestroy puts this value back.
    multiTouchBefore_ = engine::Input::multiTouchEnabled();
    engine::Input::SetMultiTouchEnabled(false);
    skipTutorial = false;
}

// Multi-touch is a setting of the whole engine and would otherwise stay off after the manager is
// gone.
void GameManager::OnDestroy() { engine::Input::SetMultiTouchEnabled(multiTouchBefore_); }

void GameManager::OnEnable() {
    // Listeners run in the order they were added, so the level is restarted before the
    // interstitial is requested. The win and LoseSkin pairs below keep the same order: first the
    // game flow, then the ad.
    KUIActions::LoseContinueButtonPressedAction.Add(this, kStartGame);
    KUIActions::LoseContinueButtonPressedAction.Add(this, &GameManager::KInterstitial);
    KUIActions::WinContinueButtonPressedAction.Add(this, &GameManager::GameCompletePanelCloseHandler);
    KUIActions::WinContinueButtonPressedAction.Add(this, &GameManager::KInterstitial);
    KUIActions::GetSkin.Add(this, &GameManager::RequestSkinUnlock);
    KUIActions::LoseSkin.Add(this, &GameManager::GameCompletePanelCloseHandler);
    KUIActions::LoseSkin.Add(this, &GameManager::KInterstitial);
    // A restart from the pause menu uses the same StartGame as a loss, but no interstitial is
    // attached to it.
    KUI::PauseManager::OnRestarted.Add(this, kStartGame);
    KUIActions::SkipLevelAction.Add(this, &GameManager::RequestSkipLevel);
    KUIActions::MultiplyButtonAction.Add(this, &GameManager::RequestMultiplier);
    KUIActions::TutorialHideAction.Add(this, &GameManager::OnTapToStartHidden);
    ConnectDebugPanel();
}

// Mirrors OnEnable line by line. A connection added there and missed here would be made a second
// time at the next enabling, and its handler would then run twice for one press.
void GameManager::OnDisable() {
    KUIActions::LoseContinueButtonPressedAction.Remove(this, kStartGame);
    KUIActions::LoseContinueButtonPressedAction.Remove(this, &GameManager::KInterstitial);
    KUIActions::WinContinueButtonPressedAction.Remove(this, &GameManager::GameCompletePanelCloseHandler);
    KUIActions::WinContinueButtonPressedAction.Remove(this, &GameManager::KInterstitial);
    KUIActions::GetSkin.Remove(this, &GameManager::RequestSkinUnlock);
    KUIActions::LoseSkin.Remove(this, &GameManager::GameCompletePanelCloseHandler);
    KUIActions::LoseSkin.Remove(this, &GameManager::KInterstitial);
    KUI::PauseManager::OnRestarted.Remove(this, kStartGame);
    KUIActions::SkipLevelAction.Remove(this, &GameManager::RequestSkipLevel);
    KUIActions::MultiplyButtonAction.Remove(this, &GameManager::RequestMultiplier);
    KUIActions::TutorialHideAction.Remove(this, &GameManager::OnTapToStartHidden);
    DisconnectDebugPanel();
}

void GameManager::OnStart() {
    // OnEnable makes this call too, while OnDisable disconnects once, so ConnectDebugPanel has to
    // cope with being called when already connected.
    ConnectDebugPanel();
    // The last argument creates the event when nobody has yet. Without it StartListening would
    // return false and no kill would ever lead to a win check.
    Korvel::EventManager::StartListening(kEnemyDied, this, &GameManager::OnEnemyDied, true);
    if (KUITemplateManager* kit = KUITemplateManager::Instance()) kit->ShowCoinsLabel();
    // UpdateCheckingIfWon raises GameEnded on a win, so an offer still waiting is dropped with the
    // level.
    if (GameEnded) GameEnded->Register(this, &GameManager::StopTrialOfferRoutine);
    StartGame();
    Korvel::ADS::KADSManager::OnLoadBanner.Raise();
}

void GameManager::KInterstitial() {
    if (adsON) Korvel::ADS::KADSManager::OnShowInterstitial.Raise();
}

// Only a death in play is tested for the win. Outside play it would win a level whose target
// is not set up yet (a patrol walking into a saw while the level builds), leave the start
// screen without the tap, or win an already won level twice; such a kill still counts, and the
// start of play tests it.
void GameManager::OnEnemyDied() {
    // A dead player cannot win, even if a bullet already in flight kills the last enemy. The
    // status is only marked here and the test runs in OnUpdate, so two kills in one frame give one
    // check: the first sets CheckingIfWon and the second returns early.
    PlayerController* player = PlayerController::Instance.Get();
    if ((player && player->dead) || status != Status::Playing) return;
    status = Status::CheckingIfWon;
}

void GameManager::StopTrialOfferRoutine() {
    if (trialOfferRoutine.IsValid()) StopRoutine(trialOfferRoutine);
}

// One offer routine at a time: the one a level start left waiting would otherwise outlive the
// level's end (only the newest is stopped then) and offer again over the level lost screen.
void GameManager::StartTrialOfferRoutine() {
    StopTrialOfferRoutine();
    trialOfferRoutine = StartRoutine(TrialOfferRoutine());
}

// ---------------------------------------------------------------- starting a level

void GameManager::StartGame() {
    // The old level's screens are hidden and the fade is started before the new level is
    // requested. The trial offer is left out for challenges, which return early, and for players
    // who have already accepted the permanent gun.
    Raise(OnGameStartRequested);
    KUIActions::HideLevelLostAction.Raise();
    KUIActions::HideLevelCompleteAction.Raise();
    Korvel::FadeScreen::FadeScreenManager::OnFade.Raise();
    // Nothing may kill the player while the level is being replaced; UpdateMainMenu allows death
    // again when play starts.
    if (PlayerController* player = PlayerController::Instance.Get()) player->canDie = false;
    LevelManager* levels = LevelManager::Instance();
    if (InChallengeMode()) {
        int count = levels->ChallengeLevelsCardinality();
        int next = Record().LastChallengeIndex + 1;
        // Wraps round after the last challenge: with 5 challenges and a last index of 4, next is 5
        // and 5 % 5 loads challenge 0. The count test avoids a division by zero. The saved index
        // is not changed here, so a restart loads the same challenge until other code advances it.
        levels->LoadChallengeLevel(count > 0 ? next % count : next);
        if (KUITemplateManager* kit = KUITemplateManager::Instance()) kit->HideSkin();
        return;
    }
    // UpdateFinalizingVictory stores the won level plus one, so after winning level 7 this loads
    // level 8, while after a loss the stored number is unchanged and the same level comes back.
    levels->LoadLevel(SaveManager::Instance()->GetLevelProgress(0));
    if (!Record().PermanentTrialGunOfferAccepted) StartTrialOfferRoutine();
}

// Loads the given level whatever the saved progress says. Unlike the overload above, it does not
// raise OnGameStartRequested and does not look at challenge mode.
void GameManager::StartGame(int index) {
    KUIActions::HideLevelLostAction.Raise();
    KUIActions::HideLevelCompleteAction.Raise();
    Korvel::FadeScreen::FadeScreenManager::OnFade.Raise();
    LevelManager::Instance()->LoadLevel(index);
    if (!Record().PermanentTrialGunOfferAccepted) StartTrialOfferRoutine();
}

// ---------------------------------------------------------------- per frame

void GameManager::OnUpdate() {
    // One step runs per frame, so a status set inside a step is acted on in the next update at the
    // earliest.
    switch (status) {
        case Status::PreIntro:
            UpdatePreIntro();
            break;
        case Status::MainMenu:
            UpdateMainMenu();
            break;
        case Status::Playing:
            UpdateTutorial();
            break;
        case Status::CheckingIfWon:
            UpdateCheckingIfWon();
            break;
        case Status::Wait_for_player_stop:
            UpdateWaitForPlayerStop();
            break;
        case Status::GunShop:
            // Two ways out: the shop had nothing to propose, or the player is done with it. Both
            // flags are cleared on entry by UpdateWaitForPlayerStop.
            if (gunShopProposalFailed || canFinalize) status = Status::FinalizingVictory;
            break;
        case Status::GetPrize:
            if (canFinalize) status = Status::FinalizingVictory;
            break;
        case Status::FinalizingVictory:
            UpdateFinalizingVictory();
            break;
        // Nothing to poll in these two: they are left through callbacks, such as the win screen's
        // buttons, and not by a frame step.
        case Status::Celebrating:
        case Status::ChallengeOffer:
            break;
    }
}

void GameManager::UpdatePreIntro() {
    if (StartTutorialLevel()) return;
    ShowStartScreen();
}

// Returns false before changing anything unless this is one of the two tutorial levels in normal
// mode. On true the status is already Playing, so the start screen and its tap are skipped.
bool GameManager::StartTutorialLevel() {
    if (skipTutorial || InChallengeMode()) return false;
    int level = LevelManager::Instance()->Current();
    TutorialStep step;
    if (level == kTutorialShootLevel)
        step = TutorialStep::shoot_first;
    else if (level == kTutorialJumpLevel)
        step = TutorialStep::jump_first;
    else
        return false;
    Korvel::GameUI::UITutorialScreens::OnShow.Raise(level);
    tutorialStep = step;
    // ShowStartScreen sets the normal offset again, so the tutorial framing ends with the next
    // ordinary level.
    CameraBehaviour::Instance()->SetTutorialOffset(kTutorialCameraOffset);
    status = Status::Playing;
    return true;
}

// Runs once per level set-up, because it ends by moving the status from PreIntro to MainMenu.
// Besides showing the screen, it settles which gun the player holds and which single gun offer, if
// any, is made.
void GameManager::ShowStartScreen() {
    // The previous win inhibited input in UpdateWaitForPlayerStop; without this the new level
    // would not react to touches.
    InputManager::Instance()->inhibited = false;
    if (KUITemplateManager* kit = KUITemplateManager::Instance()) kit->ShowTutorial();
    GameUIManager* ui = GameUIManager::Instance();
    if (ui->buttonGunStore) ui->buttonGunStore->Show();
    if (ui->worldProgressionManager) {
        WorldManager* worlds = WorldManager::Instance();
        ThemeObject* current = worlds->CurrentTheme();
        ThemeObject* next = worlds->NextTheme();
        ui->worldProgressionManager->Show(worlds->RelativeProgressionN(), current ? current->Icon : nullptr,
                                          next ? next->Icon : nullptr);
    }
    // Clears a step left over from a tutorial level, which would otherwise still be in force in an
    // ordinary one.
    tutorialStep = TutorialStep::end;

    GunsManager* guns = GunsManager::Instance();
    bool permanentOfferRaised = false;
    // Trial mode without a loss means the trial has run its course: the permanent gun is offered
    // unless already accepted, the trial ends and the player's own gun returns. After a loss the
    // trial goes on, in the branch below.
    if (guns->TrialMode() && !GameOverInLastSession) {
        if (!Record().PermanentTrialGunOfferAccepted) {
            Raise(OnShowUIPermanentGun);
            permanentOfferRaised = true;
        }
        guns->SetTrialMode(false);
        // After a restart in trial mode no gun is remembered; the saved one is the player's own.
        guns->Equip(guns->LastGun ? guns->LastGun : guns->Current(), false);
        SaveManager::Instance()->Save();
    } else if (guns->TrialMode()) {
        // A lost level is played again with the trial gun: the set-up gave back the saved gun.
        guns->Equip(guns->TrialGun, true);
    }
    int level = LevelManager::Instance()->Current();
    // Offers a trial gun only on the replay of a lost normal level, within the level range with
    // both ends included, and only while the player has skipped no more than kMaxSkipsForOffer
    // times. TrialMode is read after the block above may have switched it off.
    bool offerGunTry = !guns->isTryGunUnlocked() && nSkips <= kMaxSkipsForOffer && !guns->TrialMode() &&
                       GameOverInLastSession && level >= kGunTryFirstLevel && level <= kGunTryLastLevel &&
                       !permanentOfferRaised && !Record().PermanentTrialGunOfferAccepted && !InChallengeMode();
    if (offerGunTry) Raise(OnShowUIGunTry);

    status = Status::MainMenu;
    CameraBehaviour::Instance()->SetTutorialOffset(kNormalCameraOffset);
}

// Waits on the start screen until isGameReady is set, then runs once. The flag is cleared on the
// way out so that the next level's start screen waits for its own signal.
void GameManager::UpdateMainMenu() {
    if (!isGameReady) return;
    GameUIManager* ui = GameUIManager::Instance();
    if (ui->worldProgressionManager) ui->worldProgressionManager->Hide();
    if (ui->buttonGunStore) ui->buttonGunStore->Hide();
    isGameReady = false;
    InputManager::Instance()->inhibited = false;
    if (PlayerController* player = PlayerController::Instance.Get()) player->canDie = true;
    Raise(GameStarted);
    // Kills made before play are counted but not tested by OnEnemyDied. If a saw has already
    // killed the only enemy, no further kill would come to trigger the check, so it is made now.
    status = ScoreManager::Instance()->Current() > 0 ? Status::CheckingIfWon : Status::Playing;
    // Replaces the routine begun in StartGame, so the wait for the offer counts from the start of
    // play and not from the loading of the level.
    if (!Record().PermanentTrialGunOfferAccepted) StartTrialOfferRoutine();
}

// Each kill gets one test. Short of the target, the status returns to Playing and waits for the
// next kill; otherwise the win is settled here and cannot be tested again.
void GameManager::UpdateCheckingIfWon() {
    if (!ScoreManager::Instance()->MatchWon()) {
        status = Status::Playing;
        return;
    }
    // From now on a stray bullet or a hazard can no longer turn the win into a loss.
    if (PlayerController* player = PlayerController::Instance.Get()) player->canDie = false;
    if (!InChallengeMode()) {
        Raise(GameCompleted);
        Raise(GameEnded);
        // ShowStartScreen reads this to tell a new level from a replay. Challenge wins leave it as
        // it was, along with the two signals above.
        GameOverInLastSession = false;
    }
    status = Status::Wait_for_player_stop;
}

void GameManager::UpdateWaitForPlayerStop() {
    PlayerController* player = PlayerController::Instance.Get();
    // Both tests are needed: at the top of a jump the speed is close to zero while the player is
    // still in the air. Until they pass, or while there is no player, the status stays and the
    // test repeats each frame.
    if (!player || player->Velocity().Length() > PlayerController::kRestSpeed || !player->_onPlatform) return;
    player->SetGunDown();
    // Keeps touches from firing or moving the player during the dance; ShowStartScreen lifts it
    // for the next level.
    InputManager::Instance()->inhibited = true;
    player->SetGunReady(false);
    FaceCamera();
    player->TriggerAnimation(kWinDance);
    if (InChallengeMode()) {
        status = Status::FinalizingVictory;
        return;
    }
    GunSet* catalogue = GunsManager::Instance()->gunSet;
    if (catalogue && catalogue->IsAnAvgAvailable() && IsPrizeLevel(LevelManager::Instance()->Current())) {
        status = Status::GetPrize;
        // Status and flag are set before the signal is raised, because a listener may finalize at
        // once. Clearing the flag afterwards would lose that answer and leave the game waiting in
        // GetPrize. The gun shop entry below keeps the same order.
        canFinalize = false;
        Raise(EnteredInGetPrizeState);
        return;
    }
    canFinalize = false;
    gunShopProposalFailed = false;
    status = Status::GunShop;
    Raise(EnteredInGunShopState);
}

// With the default first level of 6 and interval of 5, prizes come at levels 6, 11, 16 and so on:
// level 11 gives 5 % 5 = 0, level 9 gives 3. The test for at least 1 matters because level 1 gives
// -5, which also divides evenly. An interval of 0 leaves only the first prize level, and missing
// settings leave none.
bool GameManager::IsPrizeLevel(int level) const {
    if (!settings) return false;
    int sinceFirst = level - settings->firstLevelPrize;
    if (sinceFirst == 0) return true;
    return sinceFirst >= 1 && settings->ShowPrizeEveryNLevels > 0 && sinceFirst % settings->ShowPrizeEveryNLevels == 0;
}

// Runs for a single frame, since both exits set Celebrating; a second run would add skin progress
// twice. Both exits also save, so the new level progress is always written.
void GameManager::UpdateFinalizingVictory() {
    CameraBehaviour::Instance()->TriggerEndingZoom();
    int level = LevelManager::Instance()->Current();
    SaveManager::Instance()->SetLevelProgress(level + 1);
    KUITemplateManager* kit = KUITemplateManager::Instance();
    float delay = kit ? kit->delayShowWin : 0;
    // The lambda looks the kit up again instead of capturing it, since it may be gone when the
    // delay ends.
    StartRoutine(WaitAndCall(delay, [] {
        if (KUITemplateManager* k = KUITemplateManager::Instance()) k->ShowLevelCompleted(0);
    }));
    if (!InChallengeMode()) {
        if (kit) kit->AddUpgradeLevelLabel();
        SkinManager* skins = SkinManager::Instance();
        // True while a skin is left to reveal: in a set of 10 the last index is 9, so progress is
        // added up to a last revealed index of 8. After that, and in challenges, the skin panel is
        // hidden instead.
        if (skins->LastRevealedIndex() < skins->SkinsInSet() - 1) {
            AddSkinProgress(level);
            // Must follow AddSkinProgress, so that the new percentage goes into the same save as
            // the level.
            SaveManager::Instance()->Save();
            status = Status::Celebrating;
            return;
        }
    }
    if (kit) kit->HideSkin();
    SaveManager::Instance()->Save();
    status = Status::Celebrating;
}

// With the default settings levels 0 to 3 add 0.25 each, so four wins make a full 1.0, and from
// level 4 on a win adds 0.2, so five are needed. Without settings the amount is 0 and the bar
// stays where it was.
void GameManager::AddSkinProgress(int level) {
    SkinManager* skins = SkinManager::Instance();
    float amount = 0;
    if (settings)
        amount = level < kFirstSkinRateLevel ? settings->skinProgressionBf4thAmount : settings->skinProgressionAmount;
    // Read before AddUnlockPercentage changes it. The end of the animation is start plus amount
    // and not the new stored value, so a win at 0.75 still fills the bar to 1.0.
    float start = Record().CurrentSkinUnlockPercentage;
    skins->AddUnlockPercentage(amount);
    const engine::Sprite* spr = nullptr;
    if (skins->justRevealed) {
        Korvel::Analytics::KanalyticsManager::OnDesigEvent.Raise(kSkinSuggestedEvent + std::to_string(level));
        // Cleared once used, or the next win would report and show the same skin again.
        skins->justRevealed = false;
        int revealed = skins->LastRevealedIndex();
        // If the index is out of range or the entry is empty, spr stays null and the progression
        // is shown without a picture.
        if (revealed >= 0 && revealed < skins->SkinsInSet() && skins->skinSet->set[size_t(revealed)])
            spr = skins->skinSet->set[size_t(revealed)]->sprite;
    }
    StartRoutine(ShowSkinProgressionDelayed(start, start + amount, spr));
}

// Turns the player about the vertical axis only, keeping it upright. Adding 180 degrees points it
// against the camera's heading: a camera yaw of 30 turns the player to 210. Without a player or a
// main camera nothing happens.
void GameManager::FaceCamera() {
    PlayerController* player = PlayerController::Instance.Get();
    engine::Camera* cam = engine::Camera::main();
    if (!player || !cam) return;
    float cameraYaw = cam->transform().eulerAngles().y;
    engine::Tweens::RotateTo(player->transform(), engine::Quat::Euler(0, cameraYaw + 180.0f, 0), kFaceCameraSeconds);
}

// ---------------------------------------------------------------- routines

engine::Routine GameManager::WaitAndCall(float delay, std::function<void()> callback) {
    co_await engine::WaitSeconds(delay);
    // The callback is a parameter by value, so the routine keeps its own copy across the wait,
    // after the caller has returned. An empty one is allowed.
    if (callback) callback();
}

// Waits as long as the level completed panel does, so the two appear together. The sprite is only
// pointed to and must outlive the wait.
engine::Routine GameManager::ShowSkinProgressionDelayed(float start, float end, const engine::Sprite* spr) {
    KUITemplateManager* kit = KUITemplateManager::Instance();
    co_await engine::WaitSeconds(kit ? kit->delayShowWin : 0);
    // The kit is fetched again because it may have been destroyed during the wait; the earlier
    // pointer serves only to read the delay.
    if (KUITemplateManager* k = KUITemplateManager::Instance()) k->ShowSkinProgression(start, end, spr);
}
