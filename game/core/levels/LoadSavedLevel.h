// At creation, starts the saved level through a scene-based loader.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/levels/SceneLevelManager.h"

class LoadSavedLevel : public engine::Component {
public:
    Korvel::LevelManagement::SceneLevelManager* levelManager = nullptr;  // required

    void OnCreate() override;

    static void RegisterType();
};
