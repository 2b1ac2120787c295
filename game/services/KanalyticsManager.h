// The analytics manager's class-wide slots that the game flow raises; the manager itself is
// built with the platform services.
#pragma once

#include <string>

#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace Korvel::Analytics {

class KanalyticsManager : public engine::Component {
public:
    static void RegisterType();

    static inline engine::Slot<const std::string&> OnDesigEvent;  // design event id
};

}  // namespace Korvel::Analytics
