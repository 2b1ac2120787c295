// One skin of the skin set. Only the member the game flow reads is here; skins are built with
// the economy.
#pragma once

#include "engine/data/Asset.h"

namespace engine {
class Sprite;
}

class Skin : public engine::Asset {
public:
    static void RegisterType();

    const engine::Sprite* sprite = nullptr;  // preview picture
};
