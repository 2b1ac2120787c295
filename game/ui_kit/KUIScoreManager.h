// The score label screen's component; the label is built with the score screen.
#pragma once

#include "engine/scene/Component.h"

namespace KUI {

class KUIScoreManager : public engine::Component {};

}  // namespace KUI
