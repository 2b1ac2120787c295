// Kept for the ads SDK's impression reports to the attribution service; nothing listens yet,
// so it does nothing, and `_subscribed` stays false.
#pragma once

#include <functional>
#include <string>

namespace Korvel::Analytics {

class AttributionImpressionHook {
public:
    static inline bool _subscribed = false;
    static void ListenForImpressions(const std::function<void(const std::string&)>& /*callback*/) {}
};

}  // namespace Korvel::Analytics
