// Class-wide game-flow callbacks. The debug panel raises OnLevelWin and OnLevelLose when set.
#pragma once

#include "engine/core/Slot.h"

namespace Korvel::Events {

using GameFlowAction = engine::Slot<>;

class GameFlowEvents {
public:
    static inline GameFlowAction OnGameplayStart;
    static inline GameFlowAction OnLevelWin;
    static inline GameFlowAction OnLevelLose;
    static inline GameFlowAction OnLevelRetry;
};

}  // namespace Korvel::Events
