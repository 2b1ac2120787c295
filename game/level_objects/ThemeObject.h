// A world's visual theme. Only the member the game flow reads is here; themes are built with
// the level objects.
#pragma once

#include "engine/data/Asset.h"

namespace engine {
class Sprite;
}

class ThemeObject : public engine::Asset {
public:
    const engine::Sprite* Icon = nullptr;  // the world's icon on the start screen's strip
};
