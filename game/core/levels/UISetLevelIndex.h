// On a text label: when enabled, shows "Level " and the current level number counted from 1.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/levels/LevelLoadManager.h"

class UISetLevelIndex : public engine::Component {
public:
    // The loader whose level is shown; empty: the one loaded loader asset.
    Korvel::LevelManagement::LevelLoadManager* levelLoadManager = nullptr;

    void OnEnable() override;

    static void RegisterType();
};
