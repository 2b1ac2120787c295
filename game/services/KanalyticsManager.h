// The one door to the game-analytics SDK. Game code raises the five class-wide slots (design
// events directly, progression and coin events through AnalyticsEventBridge); the manager,
// persistent from the loader scene on, turns them into SDK events and, with `debug` on, log
// lines.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/services/Analytics.h"

namespace Korvel::Analytics {

class KanalyticsManager : public engine::Component {
public:
    using FlowType = engine::Analytics::ResourceFlowType;

    bool debug = false;    // write the routine log lines
    int currentLevel = 0;  // the level of the last progression event

    // The next resource event's details, written by the bridge just before it raises.
    static inline std::string itemType;
    static inline std::string itemID;
    static inline std::string currency;
    static inline float amount = 0;
    static inline engine::Ref<KanalyticsManager> instance;

    static inline engine::Slot<int> OnLevelStart;
    static inline engine::Slot<int> OnLevelCompleted;
    static inline engine::Slot<int> OnLevelFaild;
    static inline engine::Slot<const std::string&> OnDesigEvent;  // design event id
    static inline engine::Slot<FlowType> OnResourceEvent;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType();

private:
    void LevelStart(int lvl);
    void LevelCompleted(int lvl);
    void LevelFaild(int lvl);
    void DesignEvent(const std::string& id);
    void ResourceEvent(FlowType flowType);
    void LevelStartEvent();
    void Message(const std::string& message);
    engine::Routine LevelStartAfter(float seconds);
};

}  // namespace Korvel::Analytics
