#include "game/core/CoreTypes.h"

#include "engine/data/Reflect.h"
#include "game/core/EventManager.h"
#include "game/core/LoaderScene.h"
#include "game/core/PreserveInScenes.h"

void RegisterCoreTypes() {
    engine::Reflect<Korvel::EventManager>("EventManager").Method("StartLevel", &Korvel::EventManager::StartLevel);
    engine::Reflect<PreserveInScenes>("PreserveInScenes");
    engine::Reflect<LoaderScene>("LoaderScene")
        .Field("indexSceneToLoad", &LoaderScene::indexSceneToLoad)
        .Field("timeScreen", &LoaderScene::timeScreen)
        .Method("RequestToLoadNewScene", &LoaderScene::RequestToLoadNewScene);
}
