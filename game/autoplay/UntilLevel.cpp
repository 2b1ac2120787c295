/*
 * Listens for loaded levels and asks the engine to quit once the current level number is at or
 * past the target, outside challenge mode.
 */
#include "game/autoplay/UntilLevel.h"

#include "engine/scene/Engine.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/levels/LevelManager.h"

using Korvel::LevelManagement::LevelLoadManager;

UntilLevel::UntilLevel(int level) : level_(level) {
    token_ = LevelLoadManager::OnLevelLoaded.Add([this] { OnLevelBuilt(); });
}

// The handler captures this, so it has to leave the static slot before the object is gone.
UntilLevel::~UntilLevel() { LevelLoadManager::OnLevelLoaded.Remove(token_); }

void UntilLevel::OnLevelBuilt() {
    LevelManager* levels = LevelManager::InstanceOrNull();
    GameManager* game = GameManager::InstanceOrNull();
    if (!levels || (game && game->InChallengeMode()) || levels->Current() < level_) return;
    reached_ = true;
    engine::Engine::Get().RequestQuit();
}
