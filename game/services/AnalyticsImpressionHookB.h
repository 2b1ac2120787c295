// Kept for the ads SDK's impression reports to an analytics service; nothing listens yet, so
// it does nothing.
#pragma once

#include <functional>
#include <string>

namespace Korvel::Analytics {

class AnalyticsImpressionHookB {
public:
    static void ListenForImpressions(const std::function<void(const std::string&)>& /*callback*/) {}
};

}  // namespace Korvel::Analytics
