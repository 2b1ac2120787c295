// The start screen's world progress strip. Only what the game flow calls is here; the strip
// is built with the worlds.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Sprite;
}

class WorldProgressionManagerUI : public engine::Component {
public:
    void Show(int position, const engine::Sprite* currentSprite, const engine::Sprite* nextSprite);
    void Hide();
};
