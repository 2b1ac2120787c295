// One colour set of the praise banners' sprites.
#pragma once

#include "game/ui_kit/Gratifications.h"

namespace engine {
class Sprite;
}

namespace KUI {

struct GratificationResources {
    Gratifications::COLOR_GRATIFICATIONS color = Gratifications::COLOR_GRATIFICATIONS::NULL_;
    const engine::Sprite* great = nullptr;
    const engine::Sprite* amazing = nullptr;
    const engine::Sprite* awesome = nullptr;
    const engine::Sprite* bravo = nullptr;
    const engine::Sprite* completed = nullptr;

    static void RegisterType();
};

}  // namespace KUI
