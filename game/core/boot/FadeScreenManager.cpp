#include "game/core/boot/FadeScreenManager.h"

#include "engine/animation/Animator.h"

namespace Korvel::FadeScreen {

void FadeScreenManager::Fade() {
    if (screenAN) screenAN->SetTrigger("fade");
}

}  // namespace Korvel::FadeScreen
