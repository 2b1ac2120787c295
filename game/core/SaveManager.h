// Placeholder of the saved-record owner of the game-flow work.
#pragma once
#include "game/core/GameData.h"
#include "game/core/Singleton.h"

namespace Korvel::LevelManagement {
class SaveManager : public Singleton<SaveManager> {
public:
    GameData gameData;
    int saves = 0;
    void Save() { ++saves; }
};
}  // namespace Korvel::LevelManagement
