// A list of level scenes by name.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "game/core/levels/ILevelSet.h"
#include "game/core/SceneField.h"

namespace Korvel::LevelManagement {

class LevelSetScene : public engine::Asset, public ILevelSet {
public:
    std::vector<SceneField> levelScenes;
    bool autoAddToBuildOrder = true;  // read by tools only

    void ValidateLevelsList() {}  // a tool check; nothing at run time
};

}  // namespace Korvel::LevelManagement
