/*
 * Registers the three control references by name, so that scene data can fill them in.
 */
#include "game/core/flow/GameUIManager.h"

#include "engine/data/Reflect.h"

void GameUIManager::RegisterType() {
    engine::Reflect<GameUIManager>("GameUIManager")
        .Field("InGameSkipButton", &GameUIManager::InGameSkipButton)
        .Field("worldProgressionManager", &GameUIManager::worldProgressionManager)
        .Field("buttonGunStore", &GameUIManager::buttonGunStore);
}
