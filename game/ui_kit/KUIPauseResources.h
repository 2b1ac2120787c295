// One colour's sprites of the pause menu, in the order PauseManager::SPRITE names them.
#pragma once

#include "engine/data/Asset.h"

namespace engine {
class Sprite;
}

namespace KUI {

class KUIPauseResources : public engine::Asset {
public:
    static void RegisterType();

    const engine::Sprite* pauseUP = nullptr;
    const engine::Sprite* pauseDOWN = nullptr;
    const engine::Sprite* vibrationON = nullptr;
    const engine::Sprite* vibrationOFF = nullptr;
    const engine::Sprite* reloadUP = nullptr;
    const engine::Sprite* reloadDOWN = nullptr;
    const engine::Sprite* soundsON = nullptr;
    const engine::Sprite* soundsOFF = nullptr;
};

}  // namespace KUI
