// The level-start fade: Fade sets the animator trigger "fade" on screenAN whenever OnFade is
// raised while the component is enabled.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace Korvel::FadeScreen {

class FadeScreenManager : public engine::Component {
public:
    static inline engine::Slot<> OnFade;

    engine::Ref<engine::Animator> screenAN;

    void OnEnable() override { OnFade.Add(this, &FadeScreenManager::Fade); }
    void OnDisable() override { OnFade.Remove(this, &FadeScreenManager::Fade); }
    void Fade();

    static void RegisterType();
};

}  // namespace Korvel::FadeScreen
