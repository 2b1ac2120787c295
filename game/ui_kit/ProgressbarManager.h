// The rounded and squared progress bars' component; only the builder's call is here.
#pragma once

#include "engine/scene/Component.h"
#include "game/ui_kit/Progressbar.h"

namespace KUI {

class ProgressbarManager : public engine::Component {
public:
    static void RegisterType();

    void SetSettings(Progressbar::COLOR_BAR colorBar, Progressbar::COLOR_BASE colorBase);
};

}  // namespace KUI
