// The level loader: holds the current level number (for the run; the saved progress is
// GameData::LastUnlockedLevel) and the class-wide load notifications. The one loaded loader
// asset is LevelLoadManager::Instance().
#pragma once

#include <cstdint>

#include "engine/core/Slot.h"
#include "game/core/SingletonAsset.h"

namespace Korvel::LevelManagement {

using LevelLoadAction = engine::Slot<>;

class LevelLoadManager : public SingletonAsset<LevelLoadManager> {
public:
    int32_t currLevelIndex = 0;  // the current level number, 0-based, unbounded in normal play

    static inline LevelLoadAction OnLevelLoaded;   // a level has been built
    static inline LevelLoadAction OnPreLevelLoad;  // just before the old level is removed

    virtual void LoadNextLevel() = 0;
    virtual void RequestLoadLevel(int index) = 0;
    virtual void RequestLoadChallengeLevel(int index) = 0;
    virtual void UnloadCurrentLevel() = 0;

    int CurrentLevelIndex() const { return currLevelIndex; }
    void LoadFirstLevel() { RequestLoadLevel(0); }
    void ReloadLevel() { RequestLoadLevel(currLevelIndex); }

    static void RegisterType();
};

}  // namespace Korvel::LevelManagement
