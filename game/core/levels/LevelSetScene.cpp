/*
 * Makes the scene list and its tool flag available to scene and asset data by name through
 * reflection.
 */
#include "game/core/levels/LevelSetScene.h"

#include "engine/data/Reflect.h"

namespace Korvel::LevelManagement {

void LevelSetScene::RegisterType() {
    engine::Reflect<LevelSetScene>("LevelSetScene")
        .Field("levelScenes", &LevelSetScene::levelScenes)
        .Field("autoAddToBuildOrder", &LevelSetScene::autoAddToBuildOrder);
}

}  // namespace Korvel::LevelManagement
