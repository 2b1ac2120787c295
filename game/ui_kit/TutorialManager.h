// The tap-to-start hand screen's component; the hand itself is built with the kit's tutorial
// overlay.
#pragma once

#include "engine/scene/Component.h"

namespace KUI {

class TutorialManager : public engine::Component {};

}  // namespace KUI
