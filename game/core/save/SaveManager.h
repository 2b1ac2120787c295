// Holds the saved record and stores it as JSON text in the preference store under `key`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/core/save/GameData.h"

class SaveManager : public Singleton<SaveManager> {
public:
    GameData* gameData = nullptr;  // set in the scene data
    std::string key = "0.9";       // preference key of the stored record

    // A manager without a record in its scene data (one made by Instance) keeps its own.
    void OnCreate() override;

    // Reads the stored record: a fresh record when there is none; stored text that cannot be
    // parsed (or a value that is not text) is kept aside under "<key>.corrupt", reported, and
    // replaced by a fresh record. Members that had to be mended are reported one by one, and the
    // original text is kept aside under "<key>.mended" before the first save overwrites it.
    void Load();
    void Save();
    // Called by a catalogue's manager once it knows its size: indices into it that the record
    // alone could not check are mended and reported as at load.
    void MendGunIndices(int gunCount);
    void MendSkinIndices(int skinCount);
    // The level is kept within the record's range.
    void SetLevelProgress(int levelIndex);
    // The next manager to start moves the progress to this level once it has read the record
    // (a tester's jump, --level).
    static void StartAtLevel(int levelIndex);
    // The saved LastUnlockedLevel; defaultValue is not used.
    int GetLevelProgress(int defaultValue) const;

    static void RegisterType();

private:
    // Keeps text under the next free "<key><suffix>", "<key><suffix>.2", ...; returns that name.
    std::string KeepAside(const std::string& text, const char* suffix);
    void Report(const std::vector<std::string>& problems);

    std::unique_ptr<GameData> ownRecord_;
    std::string loadedText_;  // what the store held at load, until it is kept aside or replaced
    bool mended_ = false;     // loading changed something, so loadedText_ goes aside before a save
};
