// Builds a level by instancing a level template from a list. A load takes two frames and
// 0.3 s of game time before the instance is made and as long again before OnLevelLoaded; the
// routine runs on LevelManager's object, so it ends if that object goes away.
#pragma once

#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/levels/LevelLoadManager.h"
#include "game/core/levels/LevelSetTemplate.h"
#include "game/core/signals/SharedValue.h"

namespace Korvel::LevelManagement {

class TemplateLevelManager : public LevelLoadManager {
public:
    static constexpr float kLoadWaitSeconds = 0.3f;  // game time waited on each side of the instancing

    LevelSetTemplate* levelSet = nullptr;           // the normal levels
    LevelSetTemplate* levelChallengeSet = nullptr;  // the challenge levels
    SharedBool* challengeMode = nullptr;            // true while a challenge level is played
    engine::Vec3 customLevelSpawnPos;               // world position of a new level
    engine::Quat customLevelSpawnRot;               // world rotation of a new level

    engine::SceneObject* InstantiatedLevel() const { return instantiatedLevel_.Get(); }
    void SetInstantiatedLevel(engine::SceneObject* level) { instantiatedLevel_ = level; }

    void LoadNextLevel() override;
    void RequestLoadLevel(int index) override;
    void RequestLoadChallengeLevel(int index) override;
    void UnloadCurrentLevel() override;

    static void RegisterType();

private:
    void StartLoad(int index, LevelSetTemplate* set);
    engine::Routine LoadRoutine(int index, LevelSetTemplate* set);
    bool InChallengeMode() const { return challengeMode && challengeMode->Value(); }

    engine::Ref<engine::SceneObject> instantiatedLevel_;
    std::set<std::string> passedOver_;  // templates that could not be loaded, reported once each
};

}  // namespace Korvel::LevelManagement
