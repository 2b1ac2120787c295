/*
 * Registers both strings of a scene reference, so that data can fill them under these names.
 */
#include "game/core/SceneField.h"

#include "engine/data/Reflect.h"

namespace Korvel::LevelManagement {

void SceneField::RegisterType() {
    engine::Reflect<SceneField>("SceneField")
        .Field("sceneAsset", &SceneField::sceneAsset)
        .Field("sceneName", &SceneField::sceneName);
}

}  // namespace Korvel::LevelManagement
