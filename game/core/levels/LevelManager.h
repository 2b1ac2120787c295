// The game's front to the level loader: starts normal and challenge levels and runs the set-up
// of a level once the loader has built it.
#pragma once

#include "game/core/Singleton.h"
#include "game/core/levels/TemplateLevelManager.h"

class LevelManager : public Singleton<LevelManager> {
public:
    Korvel::LevelManagement::TemplateLevelManager* templateLevelManager = nullptr;  // set in the scene data

    // The current level number (the loader's, unbounded).
    int Current() const { return templateLevelManager ? templateLevelManager->currLevelIndex : 0; }
    int LevelsCardinality() const;
    int ChallengeLevelsCardinality() const;
    void LoadLevel(int index);
    void LoadChallengeLevel(int index);
    // Level::Init of the level the loader has just built.
    void SetupLevel();
    // For scene wiring (debug buttons).
    void ButtonNext();
    void ButtonSave();
    void ButtonReload();

    void OnEnable() override;

    static void RegisterType();
};
