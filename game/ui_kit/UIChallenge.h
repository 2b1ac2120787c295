// The won challenge's reward: the coin effect after delayShowCoins, then the challenge's coins
// through the wallet, reported to analytics as a coin source. The screen's way on is revealed
// once the coins are given, so they cannot be skipped.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}
class GameSignal;
class Settings;
class SharedInt;
class SharedStringList;

class UIChallenge : public engine::Component {
public:
    engine::Ref<engine::SceneObject> coinsParticle;
    float delayShowCoins = 0;
    SharedStringList* paramsList = nullptr;
    SharedInt* coinsEarned = nullptr;  // the analytics amount of the source event
    GameSignal* OnSource = nullptr;
    Settings* settings = nullptr;                    // CoinsChallengeReward
    engine::Ref<engine::SceneObject> afterReward;  // shown once the coins are given

    void ShowCoinsParticle();
    void ActiveCoins();
    void GiveCoins();

    void OnEnable() override;

    static void RegisterType();

private:
    void Reset();
    engine::Routine ActiveCoinsAfterDelay();
    engine::RoutineHandle pending_;
};
