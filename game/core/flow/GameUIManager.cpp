/*
 * Registers the references to the two screen controls by name with the engine's reflection.
 */
#include "game/core/flow/GameUIManager.h"

#include "engine/data/Reflect.h"

void GameUIManager::RegisterType() {
    engine::Reflect<GameUIManager>("GameUIManager")
        .Field("worldProgressionManager", &GameUIManager::worldProgressionManager)
        .Field("buttonGunStore", &GameUIManager::buttonGunStore);
}
