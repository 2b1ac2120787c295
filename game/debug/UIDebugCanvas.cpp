/*
 * Ends a level by hand from debug buttons. Win and lose are raised as shared game-flow events, so
 * this class needs no link to whoever handles them, while skipping goes through a callback wired
 * in data.
 */
#include "game/debug/UIDebugCanvas.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/core/flow/GameFlowEvents.h"

void UIDebugCanvas::RegisterType() {
    engine::Reflect<UIDebugCanvas>("UIDebugCanvas")
        .Field("LevelSkipCall", &UIDebugCanvas::LevelSkipCall)
        .Method("Debug_TriggerLevelComplete", &UIDebugCanvas::Debug_TriggerLevelComplete)
        .Method("Debug_TriggerLevelLose", &UIDebugCanvas::Debug_TriggerLevelLose)
        .Method("Debug_TriggerSkipLevel", &UIDebugCanvas::Debug_TriggerSkipLevel);
}

void UIDebugCanvas::Debug_TriggerLevelComplete() { Korvel::Events::GameFlowEvents::OnLevelWin.Raise(); }
void UIDebugCanvas::Debug_TriggerLevelLose() { Korvel::Events::GameFlowEvents::OnLevelLose.Raise(); }

void UIDebugCanvas::Debug_TriggerSkipLevel() {
    // An unwired skip only logs a warning; no event is raised in its place.
    if (LevelSkipCall.empty()) {
        engine::Log::Warning(
            "<b>Debug panel: </b> no call set to Skip Level. Please assign a callback if Skip usage is intended");
        return;
    }
    LevelSkipCall.Invoke();
}
