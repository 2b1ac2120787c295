// Placeholder of the analytics manager of the services work.
#pragma once
#include <string>

#include "engine/core/Slot.h"

namespace Korvel::Analytics {
class KanalyticsManager {
public:
    static inline engine::Slot<const std::string&> DesignEventSent;
    static void OnDesigEvent(const std::string& eventId) { DesignEventSent.Raise(eventId); }
};
}  // namespace Korvel::Analytics
