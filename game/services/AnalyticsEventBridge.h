// Turns game signals into analytics: scene wiring calls these operations (level progression
// with a state string, design events with a prefix, coin sources and sinks from the shared
// parameters the coin screens write before they raise their signals).
#pragma once

#include <string>

#include "engine/scene/Component.h"

class SharedInt;
class SharedStringList;

namespace Korvel::Analytics {

class AnalyticsEventBridge : public engine::Component {
public:
    SharedStringList* paramsEvent = nullptr;  // 0 item type, 1 item id, 2 currency
    SharedInt* coinsEarned = nullptr;
    SharedInt* coinsLost = nullptr;

    void NewProgressionEvent(const std::string& state);
    void NewDesignEvent(const std::string& str);
    void NewResourcesSourceEvent();
    void NewResourcesSinkEvent();

    static void RegisterType();

private:
    void CopyResourceParams(const SharedInt* amountFrom);
};

}  // namespace Korvel::Analytics
