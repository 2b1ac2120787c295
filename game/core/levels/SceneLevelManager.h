// Loads a level as a whole scene by name (replacing the loaded scenes); OnLevelLoaded is
// raised at the end of the frame in which the new scene was built.
#pragma once

#include "game/core/levels/LevelLoadManager.h"
#include "game/core/levels/LevelSetScene.h"

namespace Korvel::LevelManagement {

class SceneLevelManager : public LevelLoadManager {
public:
    LevelSetScene* levelSet = nullptr;

    void LoadNextLevel() override;
    void RequestLoadLevel(int index) override;
    // The same as RequestLoadLevel: challenge levels come from the same list.
    void RequestLoadChallengeLevel(int index) override { RequestLoadLevel(index); }
    void UnloadCurrentLevel() override;

    static void RegisterType();
};

}  // namespace Korvel::LevelManagement
