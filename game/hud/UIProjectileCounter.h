// The bullet column of the HUD: up to five icons, top to bottom, that disappear from the bottom
// up as bullets are spent and come back on a refill; an "infinite" sign replaces the column in
// challenge levels. Driven by class-wide actions that the level start and the player raise.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class VerticalLayout;
}
class SharedBool;

namespace Korvel::GameUI {

class UIProjectileCounter : public engine::Component {
public:
    static void RegisterType();
    static constexpr int kIconCount = 5;
    static constexpr const char* kHideTrigger = "hide";
    static constexpr const char* kIdleTrigger = "idle";

    static inline engine::Slot<> OnReset;
    static inline engine::Slot<> OnRemove;
    static inline engine::Slot<bool> OnGlowChange;
    static inline engine::Slot<int> OnSetUpBullets;  // the equipped gun's magazine size

    std::vector<engine::Ref<engine::SceneObject>> bulletsIM;  // the icons, top to bottom, each in its own slot object
    engine::Ref<engine::SceneObject> Glow;                     // shown while the magazine is empty
    engine::Ref<engine::VerticalLayout> vLayout;
    engine::Ref<engine::SceneObject> infiniteProjectiles;
    engine::Ref<engine::SceneObject> column;  // the icons' container, hidden in challenge levels
    SharedBool* challengeMode = nullptr;      // optional; followed while enabled
    int counter = -1;                         // index of the lowest icon still shown; -1 when none
    int maxProjectiles = kIconCount;
    bool isChallenge = false;

    void SetUpBullets(int n);
    void Reset();
    void Remove();
    void SetGlow(bool glowing);
    void OnChallengeModeHandler(bool challenge);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetIconShown(int index, bool shown);

    engine::SlotToken challengeToken_ = 0;
    std::vector<bool> hiding_;  // icons playing their way out
};

}  // namespace Korvel::GameUI
