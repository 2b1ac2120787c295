// GameManager's side of the debug panel: its level tools and its ads switch reach the debug
// entries of GameManagerLevelEnd.cpp.
#include "engine/scene/Engine.h"
#include "engine/ui/Toggle.h"
#include "game/core/flow/GameManager.h"
#include "game/debug/DebugLevelsManager.h"
#include "game/debug/DebugToggles.h"
#include "game/debug/DevelopmentBuild.h"

// Looks up the panel's level tools and its ads switch in the scene and subscribes the manager's
// debug entries to them. The two halves are handled apart, each only while its own reference is
// empty, so a repeated call adds no second handler yet can still pick up a part that was missing
// before. DisconnectDebugPanel removes the same handlers and empties both references, which lets a
// later call subscribe afresh.
void GameManager::ConnectDebugPanel() {
    if (!Korvel::IsDevelopmentBuild()) return;
    if (!debugLevels_) {
        if (Korvel::DebugLevelsManager* levels = engine::FindFirst<Korvel::DebugLevelsManager>(true)) {
            debugLevels_ = levels;
            levels->SetSkipAction.Add(this, &GameManager::DebugSkipLevel);
            levels->SetReplayAction.Add(this, &GameManager::DebugReloadLevel);
            levels->SetLevelAction.Add(this, &GameManager::DebugStartLevel);
            levels->SetCompletedAction.Add(this, &GameManager::DebugCompletedLevel);
        }
    }
    if (!debugAdsToggle_) {
        Korvel::DebugToggles* toggles = engine::FindFirst<Korvel::DebugToggles>(true);
        if (toggles && toggles->ads) {
            debugAdsToggle_ = toggles->ads.Get();
            debugAdsToggle_->changed.Add(this, &GameManager::DebugToggleADS);
        }
    }
}

void GameManager::DisconnectDebugPanel() {
    // Needs no development check: in a release build nothing was connected, so both references are
    // empty and nothing is removed.
    if (Korvel::DebugLevelsManager* levels = debugLevels_.Get()) {
        levels->SetSkipAction.Remove(this, &GameManager::DebugSkipLevel);
        levels->SetReplayAction.Remove(this, &GameManager::DebugReloadLevel);
        levels->SetLevelAction.Remove(this, &GameManager::DebugStartLevel);
        levels->SetCompletedAction.Remove(this, &GameManager::DebugCompletedLevel);
    }
    if (engine::Toggle* ads = debugAdsToggle_.Get()) ads->changed.Remove(this, &GameManager::DebugToggleADS);
    // Left set, these would make the next ConnectDebugPanel skip its subscriptions.
    debugLevels_ = nullptr;
    debugAdsToggle_ = nullptr;
}
