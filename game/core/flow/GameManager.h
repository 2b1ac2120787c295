// Runs one level from its set-up until the next level is requested: a per-frame state machine
// over Status (start screen, play, the two tutorial levels, the win, the rest after a win,
// the gun shop or prize screen, then saving and the level complete screen). Enemies and the
// player read `status` to decide whether to act.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/Settings.h"
#include "game/core/Singleton.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"

namespace engine {
class Sprite;
class Toggle;
}  // namespace engine
namespace Korvel {
class DebugLevelsManager;
class DebugToggles;
}  // namespace Korvel

class GameManager : public Singleton<GameManager> {
public:
    enum class Status : int32_t {
        PreIntro = 0,              // the level has just been set up; decided on the next frame
        MainMenu = 1,              // the start screen; waits for the tap-to-start hand
        Playing = 2,               // also the status of both tutorial levels
        CheckingIfWon = 3,         // an enemy has just died; the win is tested on the next frame
        Celebrating = 4,           // won and finalised; waits for the level complete screen to close
        Wait_for_player_stop = 5,  // won; waits for the player to stand still on a platform
        GunShop = 6,               // waits for the gun shop proposal to end
        GetPrize = 7,              // waits for the prize screen to end
        ChallengeOffer = 8,        // the challenge offer is shown
        FinalizingVictory = 9,     // the won level is finalised on the next frame
    };
    enum class TutorialStep : int32_t {
        shoot_first = 0,              // level 0: tap towards an enemy
        jump_first = 1,               // level 1: tap in the lower third of the screen to jump
        jump_second = 2,              // rising from the first jump
        jump_waitingForShot = 3,      // high enough: a tap towards an enemy shoots it
        jump_waitingForGrounded = 4,  // fell without shooting; waiting to land
        end = 5,                      // no tutorial running
    };

    static constexpr float kFaceCameraSeconds = 0.25f;         // turn to the camera after a win
    static constexpr float kTutorialCameraOffset = 0.3f;       // camera framing during the tutorial
    static constexpr float kNormalCameraOffset = 0.5f;         // camera framing otherwise
    static constexpr float kTutorialJumpHeight = 3.0f;         // world height that ends the first jump
    static constexpr float kTutorialSlowScale = 0.1f;          // time scale of the tutorial slow motion
    static constexpr float kTutorialSlowSeconds = 0.2f;        // length of the slow-down and speed-up
    static constexpr float kTutorialSlowDelaySeconds = 0.25f;  // wait before the slow-down
    static constexpr int kJumpZoneDivisor = 3;  // a jump tap is in the lower third of the screen
    static constexpr int kTutorialShootLevel = 0;
    static constexpr int kTutorialJumpLevel = 1;
    static constexpr int kGunTryFirstLevel = 2;  // the menu's gun try offer runs on levels 2-14
    static constexpr int kGunTryLastLevel = 14;
    static constexpr int kMaxSkipsForOffer = 1;    // refusals after which no gun try offer is made
    static constexpr int kFirstSkinRateLevel = 4;  // from this level on, skinProgressionAmount applies

    SharedStringList* paramsList = nullptr;  // analytics parameters of the free-coins request
    SharedInt* coinsEarned = nullptr;        // coin amount of the free-coins request
    GameSignal* OnSourceGunStoreVideo = nullptr;
    GameSignal* OnShowUIPermanentGun = nullptr;  // raised to offer keeping the trial gun
    GameSignal* OnShowUIGunTry = nullptr;        // raised to offer trying a gun
    Status status = Status::PreIntro;
    Settings* settings = nullptr;
    TutorialStep tutorialStep = TutorialStep::end;
    bool isGameReady = false;         // the tap-to-start hand was dismissed; consumed by MainMenu
    float initialFixedDeltaTime = 0;  // the physics step at creation
    bool adsON = true;
    bool GameOverInLastSession = false;  // the player died in a normal level; cleared by a normal win
    bool skipTutorial = false;           // play levels 0 and 1 as normal levels
    bool canFinalize = false;            // set when the gun shop or prize screen has ended
    bool gunShopProposalFailed = false;  // set when no shop proposal is made for this level
    engine::RoutineHandle trialOfferRoutine;
    int32_t nSkips = 0;  // refusals of the trial offer
    GameSignal* GameEnded = nullptr;
    GameSignal* GameStarted = nullptr;
    GameSignal* GameCompleted = nullptr;
    GameSignal* EnteredInGunShopState = nullptr;
    GameSignal* EnteredInGetPrizeState = nullptr;
    GameSignal* EnteredInChallengeOfferState = nullptr;
    SharedBool* challengeMode = nullptr;  // true while a challenge level is played
    GameSignal* OnGameStartRequested = nullptr;
    engine::Tween tutorialSlowMoAnimation;
    engine::Tween tutorialBackToNormalTimeAnimation;

    // Multi-touch is off while the manager lives (one finger plays); OnDestroy gives the
    // platform back the setting it had.
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    // The saved level, or the next challenge level in challenge mode.
    void StartGame();
    // Level `index` (debug entry): no start request, canDie and challenge mode untouched.
    void StartGame(int index);
    void OnTapToStartHidden() { isGameReady = true; }
    void CanFinalize(bool value) { canFinalize = value; }
    // Stores the negation: the shop signal carries false when no proposal is made.
    void SetGunShopProposalFailed(bool value) { gunShopProposalFailed = !value; }
    // Refusing the gun try offer: play goes on (the in-play offer froze it) and one more
    // refusal is counted; after two no try offer is made again.
    void RefuseTrialAction();
    void TriggerTutorialSlowMo();
    void StopTutorialSlowMo();
    // A routine (the caller starts it) that waits delay seconds of game time, then calls once.
    engine::Routine WaitAndCall(float delay, std::function<void()> callback);
    engine::Routine ShowSkinProgressionDelayed(float start, float end, const engine::Sprite* spr);

    // Closing the level complete screen: a challenge offer, or the next level.
    void GameCompletePanelCloseHandler();
    // Between levels: asks the ads manager for an interstitial while ads are on (it keeps its
    // own minimum interval).
    void KInterstitial();
    engine::Routine TrialOfferRoutine();
    // The gun shop's free-coins video: Settings.CoinsRewardButton coins once it has paid out.
    void RequestCoinsShop();

    // Rewarded requests of the level end and of play, through the rewarded-video gateway.
    void RequestSkipLevel();
    void RequestInGameSkipLevel();
    void RequestMultiplier();
    void RequestSkinUnlock();

    // Entries of the debug panel; in a release build they do nothing.
    void DebugSkipLevel();
    void DebugReloadLevel();
    void DebugStartLevel(int index);
    void DebugCompletedLevel();
    void DebugToggleADS(bool on);

    bool InChallengeMode() const { return challengeMode && challengeMode->Value(); }

    static void RegisterType();

private:
    // The debug panel's level tools and ads switch, when the scene has them (development
    // builds only). Called when enabled and again when first started, since the panel may
    // come after this manager in the scene.
    void ConnectDebugPanel();
    void DisconnectDebugPanel();
    engine::Ref<Korvel::DebugLevelsManager> debugLevels_;
    engine::Ref<engine::Toggle> debugAdsToggle_;

    void OnEnemyDied();
    void StopTrialOfferRoutine();
    void SkipLevel();
    bool multiTouchBefore_ = true;
    void StartTrialOfferRoutine();
    void Raise(GameSignal* signal) const {
        if (signal) signal->Raise();
    }

    void UpdatePreIntro();
    bool StartTutorialLevel();
    void ShowStartScreen();
    void UpdateMainMenu();
    void UpdateCheckingIfWon();
    void UpdateWaitForPlayerStop();
    void FaceCamera();
    bool IsPrizeLevel(int level) const;
    void UpdateFinalizingVictory();
    void AddSkinProgress(int level);

    void UpdateTutorial();
    bool TapAimedAtEnemy(engine::Vec3& center) const;
    engine::Tween TimeScaleTween(float target, float delay);
    void KillTutorialSlowMo();
};

template <>
struct engine::EnumNames<GameManager::Status> {
    using S = GameManager::Status;
    static constexpr engine::EnumName<S> values[] = {{S::PreIntro, "PreIntro"},
                                                     {S::MainMenu, "MainMenu"},
                                                     {S::Playing, "Playing"},
                                                     {S::CheckingIfWon, "CheckingIfWon"},
                                                     {S::Celebrating, "Celebrating"},
                                                     {S::Wait_for_player_stop, "Wait_for_player_stop"},
                                                     {S::GunShop, "GunShop"},
                                                     {S::GetPrize, "GetPrize"},
                                                     {S::ChallengeOffer, "ChallengeOffer"},
                                                     {S::FinalizingVictory, "FinalizingVictory"}};
};
template <>
struct engine::EnumNames<GameManager::TutorialStep> {
    using T = GameManager::TutorialStep;
    static constexpr engine::EnumName<T> values[] = {{T::shoot_first, "shoot_first"},
                                                     {T::jump_first, "jump_first"},
                                                     {T::jump_second, "jump_second"},
                                                     {T::jump_waitingForShot, "jump_waitingForShot"},
                                                     {T::jump_waitingForGrounded, "jump_waitingForGrounded"},
                                                     {T::end, "end"}};
};
