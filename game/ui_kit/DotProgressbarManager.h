// The dotted progress bar's component; only the builder's call is here.
#pragma once

#include "engine/scene/Component.h"
#include "game/ui_kit/Progressbar.h"

namespace KUI {

class DotProgressbarManager : public engine::Component {
public:
    static void RegisterType();

    void SetSettings(Progressbar::COLOR_DOTTED colorDotted);
};

}  // namespace KUI
