#pragma once

namespace engine {
// Makes the screen UI components, sprites and fonts known to data
// ({"sprite": "sprites/ui/button.svg"}, {"font": "fonts/X.ttf"}).
void RegisterUITypes();
}  // namespace engine
