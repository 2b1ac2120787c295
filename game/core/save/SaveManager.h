// Holds the saved record and stores it as JSON text in the preference store under `key`.
#pragma once

#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/core/save/GameData.h"

class SaveManager : public Singleton<SaveManager> {
public:
    GameData* gameData = nullptr;  // set in the scene data
    std::string key = "0.9";       // preference key of the stored record

    // A manager without a record in its scene data (one made by Instance) keeps its own.
    void OnCreate() override;

    // Reads the stored record: a fresh record when there is none; stored text that cannot be
    // parsed is kept aside under "<key>.corrupt", reported, and replaced by a fresh record.
    void Load();
    void Save();
    void SetLevelProgress(int levelIndex);
    // The saved LastUnlockedLevel; defaultValue is not used.
    int GetLevelProgress(int defaultValue) const;

    static void RegisterType();

private:
    void KeepAside(const std::string& text);
    std::unique_ptr<GameData> ownRecord_;
};
