// Raises the game-flow events a level's end would, and calls the skip wired to it.
#pragma once

#include "engine/data/Callback.h"
#include "engine/scene/Component.h"

class UIDebugCanvas : public engine::Component {
public:
    engine::Callback LevelSkipCall;

    void Debug_TriggerLevelComplete();
    void Debug_TriggerLevelLose();
    void Debug_TriggerSkipLevel();

    static void RegisterType();
};
