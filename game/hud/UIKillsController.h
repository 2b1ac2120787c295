// The kills counter of the HUD: "kills / total", driven by class-wide actions that the score
// keeper raises when the level's target is set and on every counted kill.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Korvel::GameUI {

class UIKillsController : public engine::Component {
public:
    static void RegisterType();

    static inline engine::Slot<int> OnInitialize;  // the level's kill target
    static inline engine::Slot<> OnKilled;

    engine::Ref<engine::Animator> counterAnimator;  // optional; triggers "idle" and "kill"
    engine::Ref<engine::Text> txtCounter;
    engine::Ref<engine::Text> txtTotalEnemies;
    int kills = 0;
    int totalEnemies = 0;

    void Initialized(int total);
    void Killed();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Korvel::GameUI
