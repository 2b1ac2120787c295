// Placeholder of the UI kit facade of the UI-kit work.
#pragma once
#include "game/core/Singleton.h"

namespace KUI {
class KUITemplateManager : public Singleton<KUITemplateManager> {
public:
    float delayShowGameOver = 1.0f;  // game seconds
    int gameLostShown = 0;
    void ShowGameLost() { ++gameLostShown; }
};
}  // namespace KUI
