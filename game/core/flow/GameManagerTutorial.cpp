// The two tutorial levels, step by step, and their slow motion.
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/flow/GameManager.h"
#include "game/core/tutorial/UITutorialScreens.h"
#include "game/core/tutorial/VideoTutorialManager.h"
#include "game/player/input/InputManager.h"
#include "game/player/PlayerController.h"

using Korvel::GameUI::UITutorialScreens;

namespace {

constexpr int kShootScreen = 0;
constexpr int kJumpScreen = 1;
constexpr int kAirShotScreen = 2;

bool Tapped() { return engine::Input::GetMouseButtonDown(0); }

}  // namespace

// The tests short-circuit, so center reaches the player's search only on a tap with a player
// present. Callers may use center only when the result is true.
bool GameManager::TapAimedAtEnemy(engine::Vec3& center) const {
    PlayerController* player = PlayerController::Instance.Get();
    return Tapped() && player && player->IsAnyEnemyInDirectionFromCenter(center);
}

// Runs at most one step per call, and the step reached is kept in tutorialStep for the next call.
// The shooting lesson goes from shoot_first straight to end. The jump lesson goes from jump_first
// through jump_second to jump_waitingForShot, and from there either to end on a hit or through
// jump_waitingForGrounded back to jump_first.
void GameManager::UpdateTutorial() {
    PlayerController* player = PlayerController::Instance.Get();
    InputManager* input = InputManager::Instance();
    engine::Vec3 center;
    switch (tutorialStep) {
        case TutorialStep::shoot_first:
            input->inhibited = true;
            // A tap that misses every enemy leaves the step as it is, so the player can try again.
            if (!TapAimedAtEnemy(center)) return;
            input->TutorialTapShoot(center, {0, 0});
            player->Shoot(0);
            player->SetGunInDir(0);
            tutorialStep = TutorialStep::end;
            Raise(GameStarted);
            return;
        case TutorialStep::jump_first: {
            input->inhibited = true;
            // Integer division drops the remainder: a height of 1001 with a divisor of 2 would
            // give 500. The tap must then lie strictly below that value.
            int jumpZoneTop = int(engine::Input::screenSize().y) / kJumpZoneDivisor;
            bool inZone = engine::Input::mousePosition().y < float(jumpZoneTop);
            // The tap is ignored while a tutorial video is active, so that dealing with the video
            // does not also fire the jump shot.
            if (!Tapped() || Korvel::VideoTutorial::VideoTutorialManager::isActive || !inZone || !player) return;
            // The aim points straight down before the shot is fired, and the next step then waits
            // for the player to have risen to kTutorialJumpHeight.
            input->SetAimingDirection({0, -1});
            player->Shoot(0);
            TriggerTutorialSlowMo();
            tutorialStep = TutorialStep::jump_second;
            UITutorialScreens::OnHide.Raise(kJumpScreen);
            Raise(GameStarted);
            return;
        }
        case TutorialStep::jump_second:
            if (!player || player->transform().position().y < kTutorialJumpHeight) return;
            UITutorialScreens::OnShow.Raise(kAirShotScreen);
            tutorialStep = TutorialStep::jump_waitingForShot;
            return;
        case TutorialStep::jump_waitingForShot:
            // The tap is tested before the fall, so a good tap in the very frame the player starts
            // to drop still counts as the hit.
            if (TapAimedAtEnemy(center)) {
                input->TutorialTapShoot(center, {0, 0});
                player->SetGunInDir(0);
                player->Shoot(0);
                tutorialStep = TutorialStep::end;
                UITutorialScreens::OnHide.Raise(kAirShotScreen);
            } else if (player && player->Velocity().y < 0) {
                // The chance is missed once the player moves downwards: time goes back to normal
                // for the landing, and the lesson is offered again from the ground.
                StopTutorialSlowMo();
                tutorialStep = TutorialStep::jump_waitingForGrounded;
                UITutorialScreens::OnHide.Raise(kAirShotScreen);
            }
            return;
        case TutorialStep::jump_waitingForGrounded:
            // The jump is offered again only from a platform, because its shot is meant to start
            // from standing.
            if (!player || !player->_onPlatform) return;
            tutorialStep = TutorialStep::jump_first;
            UITutorialScreens::OnShow.Raise(kJumpScreen);
            return;
        case TutorialStep::end:
            UITutorialScreens::OnHide.Raise(kShootScreen);
            return;
    }
}

// ---------------------------------------------------------------- slow motion

void GameManager::KillTutorialSlowMo() {
    // Both tweens write the same time scale and physics step, so the old ones must end before a
    // new one starts; otherwise two would set different values in the same frame.
    tutorialSlowMoAnimation.Kill();
    tutorialBackToNormalTimeAnimation.Kill();
}

void GameManager::TriggerTutorialSlowMo() {
    KillTutorialSlowMo();
    tutorialSlowMoAnimation = TimeScaleTween(kTutorialSlowScale, kTutorialSlowDelaySeconds);
}

void GameManager::StopTutorialSlowMo() {
    KillTutorialSlowMo();
    tutorialBackToNormalTimeAnimation = TimeScaleTween(1.0f, 0);
}

// The time scale from its current value to target on game time; the physics step follows it.
engine::Tween GameManager::TimeScaleTween(float target, float delay) {
    // Copied to a local so that the setter holds the value itself and needs no access to this
    // object. The step is always taken from the initial one, so repeated slow motions do not add
    // up: an initial step of 0.02 at scale 0.5 gives 0.01, which keeps the number of physics steps
    // per real second the same.
    float fixedStep = initialFixedDeltaTime;
    return engine::Tweens::To([] { return engine::Time::timeScale(); },
                              [fixedStep](float scale) {
                                  engine::Time::SetTimeScale(scale);
                                  engine::Time::SetFixedDeltaTime(fixedStep * scale);
                              },
                              target, kTutorialSlowSeconds)
        .SetDelay(delay)
        .SetTarget(this);
}
