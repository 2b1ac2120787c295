// A list of level scenes by name.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "game/core/SceneField.h"
#include "game/core/levels/ILevelSet.h"

namespace Korvel::LevelManagement {

class LevelSetScene : public engine::Asset, public ILevelSet {
public:
    std::vector<SceneField> levelScenes;
    bool autoAddToBuildOrder = true;  // read by tools only

    void ValidateLevelsList() {}  // a tool check; nothing at run time

    static void RegisterType();
};

}  // namespace Korvel::LevelManagement
