/*
 * Translates named calls into analytics events, adding the current level or the shared coin
 * parameters. Registration exposes the four operations by name. Progression and design events
 * carry their data in the call, while resource events pass it through static fields of
 * KanalyticsManager that must be filled first.
 */
#include "game/services/AnalyticsEventBridge.h"

#include "engine/data/Reflect.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/services/KanalyticsManager.h"

namespace Korvel::Analytics {
namespace {

// Positions in paramsEvent; its writers must keep this order.
enum ParamsEntry { kItemType = 0, kItemId = 1, kCurrency = 2 };

int CurrentLevel() {
    LevelManager* levels = LevelManager::InstanceOrNull();
    // Without a level manager, events report level 0.
    return levels ? levels->Current() : 0;
}

}  // namespace

void AnalyticsEventBridge::RegisterType() {
    using B = AnalyticsEventBridge;
    engine::Reflect<B>("AnalyticsEventBridge")
        .Field("paramsEvent", &B::paramsEvent)
        .Required()
        .Field("coinsEarned", &B::coinsEarned)
        .Required()
        .Field("coinsLost", &B::coinsLost)
        .Required()
        .Method("NewProgressionEvent", &B::NewProgressionEvent)
        .Method("NewDesignEvent", &B::NewDesignEvent)
        .Method("NewResourcesSourceEvent", &B::NewResourcesSourceEvent)
        .Method("NewResourcesSinkEvent", &B::NewResourcesSinkEvent);
}

// Matches are exact and case-sensitive; a different string sends nothing.
void AnalyticsEventBridge::NewProgressionEvent(const std::string& state) {
    if (state == "start")
        KanalyticsManager::OnLevelStart(CurrentLevel());
    else if (state == "complete")
        KanalyticsManager::OnLevelCompleted(CurrentLevel());
    else if (state == "fail")
        KanalyticsManager::OnLevelFaild(CurrentLevel());
}

void AnalyticsEventBridge::NewDesignEvent(const std::string& str) {
    // At level 3 the prefix "Boss:" becomes "Boss:Level_3".
    KanalyticsManager::OnDesigEvent(str + "Level_" + std::to_string(CurrentLevel()));
}

void AnalyticsEventBridge::NewResourcesSourceEvent() {
    // The event carries only the flow direction, so the fields must hold the new values before it
    // goes out.
    CopyResourceParams(coinsEarned);
    KanalyticsManager::OnResourceEvent(KanalyticsManager::FlowType::Source);
}

void AnalyticsEventBridge::NewResourcesSinkEvent() {
    CopyResourceParams(coinsLost);
    KanalyticsManager::OnResourceEvent(KanalyticsManager::FlowType::Sink);
}

// Sources and sinks share these fields, and each call overwrites the previous values.
void AnalyticsEventBridge::CopyResourceParams(const SharedInt* amountFrom) {
    KanalyticsManager::itemType = paramsEvent->Get(kItemType);
    KanalyticsManager::itemID = paramsEvent->Get(kItemId);
    KanalyticsManager::currency = paramsEvent->Get(kCurrency);
    KanalyticsManager::amount = float(amountFrom->Value());
}

}  // namespace Korvel::Analytics
