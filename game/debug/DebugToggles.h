// The panel's switches. ui shows or hides the whole game interface; bullets, slowmo,
// jumpPlatform and shake write the tuning asset in memory for the rest of the run; GameManager
// listens to ads itself.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace Korvel {

class DebugToggles : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> UiToDisable;
    engine::Ref<engine::Toggle> ui, ads, bullets, slowmo, jumpPlatform, shake;

    void OnStart() override;

    static void RegisterType();

private:
    void OnUi(bool on);
    void OnBullets(bool on);
    void OnSlowmo(bool on);
    void OnJumpPlatform(bool on);
    void OnShake(bool on);
};

}  // namespace Korvel
