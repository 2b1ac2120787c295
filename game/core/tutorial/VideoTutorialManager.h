// The video tutorial panel. Only the class-wide members the game flow uses are here; the
// panel is built with the tutorials.
#pragma once

#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace Korvel::VideoTutorial {

class VideoTutorialManager : public engine::Component {
public:
    static inline engine::Slot<int> OnShowVideo;  // request to show video n
    static inline engine::Slot<> OnHideVideo;
    static inline bool isActive = false;  // whether the panel is up
};

}  // namespace Korvel::VideoTutorial
