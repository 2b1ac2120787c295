// The level label screen's component; only the builder's call is here.
#pragma once

#include "engine/scene/Component.h"
#include "game/ui_kit/KUILevel.h"

namespace KUI {

class KUILevelManager : public engine::Component {
public:
    static void RegisterType();

    void SetSettings(KUILevel::COLOR_LEVEL colorLevel);
};

}  // namespace KUI
