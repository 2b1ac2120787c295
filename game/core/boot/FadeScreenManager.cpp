#include "game/core/boot/FadeScreenManager.h"

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"

namespace Korvel::FadeScreen {

void FadeScreenManager::RegisterType() {
    engine::Reflect<FadeScreenManager>("FadeScreenManager")
        .Field("screenAN", &FadeScreenManager::screenAN)
        .Method("Fade", &FadeScreenManager::Fade);
}

// The game scene's fade screen has no animator wired: fading is then nothing to do.
void FadeScreenManager::Fade() {
    if (screenAN) screenAN->SetTrigger("fade");
}

}  // namespace Korvel::FadeScreen
