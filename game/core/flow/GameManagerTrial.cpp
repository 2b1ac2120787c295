// The offer to try a gun made during play, and its refusal. Accepting is the gun catalogue's
// rewarded request; the panels are scene data.
#include "engine/core/Math.h"
#include "engine/time/Time.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/economy/GunsManager.h"
#include "game/player/PlayerController.h"

namespace {

constexpr float kRestRetrySeconds = 1.0f;

// Without a player this is false, so the offer keeps waiting until a player exists, is slow enough
// and stands on a platform.
bool PlayerAtRest() {
    PlayerController* player = PlayerController::Instance.Get();
    return player && player->Velocity().Length() <= PlayerController::kRestSpeed && player->_onPlatform;
}

}  // namespace

engine::Routine GameManager::TrialOfferRoutine() {
    int level = LevelManager::Instance()->Current();
    if (level < kGunTryFirstLevel || level > kGunTryLastLevel || InChallengeMode()) {
        co_await engine::NextFrame();
        co_return;
    }
    co_await engine::WaitSeconds(settings ? float(settings->InGameTrialOfferSeconds) : 0.0f);
    while (!PlayerAtRest()) co_await engine::WaitSeconds(kRestRetrySeconds);
    GunsManager* guns = GunsManager::Instance();
    // Tested only after the waits, since the status, the trial mode or the unlock may have changed
    // meanwhile. The limit is inclusive: an nSkips equal to kMaxSkipsForOffer still gets the
    // offer, one more does not.
    if (!guns->TrialMode() && status == Status::Playing && nSkips <= kMaxSkipsForOffer && !guns->isTryGunUnlocked()) {
        Raise(OnShowUIGunTry);
        engine::Time::SetTimeScale(0);
    }
}

void GameManager::RefuseTrialAction() {
    // Lifts only the full stop set with the offer; a scale clearly above 0, such as a running slow
    // motion, is kept.
    if (engine::Approximately(engine::Time::timeScale(), 0)) engine::Time::SetTimeScale(1);
    nSkips += 1;
}
