/*
 * Pays out the challenge reward in one pass: ShowCoinsParticle hides the effect and the way on,
 * waits out the delay in a routine, and ActiveCoins then shows the effect, gives the coins and
 * reveals the way on.
 */
#include "game/ui_kit/UIChallenge.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Settings.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/ui_kit/KUIActions.h"

void UIChallenge::RegisterType() {
    engine::Reflect<UIChallenge>("UIChallenge")
        .Field("coinsParticle", &UIChallenge::coinsParticle)
        .Required()
        .Field("delayShowCoins", &UIChallenge::delayShowCoins)
        .Field("paramsList", &UIChallenge::paramsList)
        .Required()
        .Field("coinsEarned", &UIChallenge::coinsEarned)
        .Required()
        .Field("OnSource", &UIChallenge::OnSource)
        .Required()
        .Field("settings", &UIChallenge::settings)
        .Required()
        .Field("afterReward", &UIChallenge::afterReward)
        .Method("ShowCoinsParticle", &UIChallenge::ShowCoinsParticle)
        .Method("ActiveCoins", &UIChallenge::ActiveCoins)
        .Method("GiveCoins", &UIChallenge::GiveCoins);
}

void UIChallenge::OnEnable() { Reset(); }

void UIChallenge::Reset() {
    coinsParticle->SetActive(false);
    if (afterReward) afterReward->SetActive(false);
}

void UIChallenge::ShowCoinsParticle() {
    // A second call during the delay restarts the wait instead of leaving two routines that would
    // both pay.
    if (pending_.IsValid()) StopRoutine(pending_);
    Reset();
    pending_ = StartRoutine(ActiveCoinsAfterDelay());
}

engine::Routine UIChallenge::ActiveCoinsAfterDelay() {
    co_await engine::WaitSeconds(delayShowCoins);
    // Cleared before the payout, so a later call does not try to stop a routine that has already
    // finished waiting.
    pending_ = {};
    ActiveCoins();
}

void UIChallenge::ActiveCoins() {
    coinsParticle->SetActive(true);
    GiveCoins();
    if (afterReward) afterReward->SetActive(true);
}

// Each call pays again; nothing here remembers an earlier payout. OnSource is raised without
// arguments, so the list and the amount must be filled in first.
void UIChallenge::GiveCoins() {
    int coins = settings->CoinsChallengeReward;
    KUI::KUIActions::AddCoinsAction.Raise(coins);
    paramsList->Set(0, "reward");
    paramsList->Set(1, "challengeComplete");
    paramsList->Set(2, "coins");
    coinsEarned->SetValue(coins);
    OnSource->Raise();
}
