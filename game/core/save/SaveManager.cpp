/*
 * Moves the progress record between memory and the preference store. OnCreate makes sure there is
 * a record and then loads into it; later changes go into gameData and reach the store through
 * Save, which rewrites the whole record under one key.
 */
#include "game/core/save/SaveManager.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"

namespace {
// Returned by the store when the key is missing. It cannot be mistaken for a saved record, since
// Save writes a JSON object, which starts with a brace.
constexpr const char* kAbsent = "empty";
constexpr const char* kAsideSuffix = ".corrupt";
}  // namespace

void SaveManager::OnCreate() {
    // Must come before Load, which writes through gameData without a null test.
    if (!gameData) {
        ownRecord_ = std::make_unique<GameData>();
        gameData = ownRecord_.get();
    }
    Load();
}

void SaveManager::Load() {
    std::string text = engine::Prefs::GetString(key, kAbsent);
    if (text == kAbsent) {
        gameData->Initialize();
        return;
    }
    std::vector<std::string> problems;
    if (!GameData::FromJson(text, *gameData, problems)) {
        // The text is copied first because the next Save overwrites it under the same key.
        KeepAside(text);
        gameData->Initialize();
        return;
    }
    for (const std::string& p : problems) engine::Log::Error("SaveManager: saved record \"" + key + "\": " + p);
}

void SaveManager::KeepAside(const std::string& text) {
    // Never overwrite an earlier kept copy: the next free "<key>.corrupt", ".corrupt.2", ...
    std::string aside = key + kAsideSuffix;
    for (int n = 2; engine::Prefs::HasKey(aside); ++n) aside = key + kAsideSuffix + "." + std::to_string(n);
    engine::Prefs::SetString(aside, text);
    engine::Log::Error("SaveManager: the saved record \"" + key + "\" cannot be read; it is kept as \"" + aside +
                       "\" and a new record is started");
}

void SaveManager::Save() { engine::Prefs::SetString(key, gameData->ToJson().dump()); }

// Writes to the store at once, so no separate Save call is needed.
void SaveManager::SetLevelProgress(int levelIndex) {
    gameData->LastUnlockedLevel = levelIndex;
    Save();
}

int SaveManager::GetLevelProgress(int) const { return gameData->LastUnlockedLevel; }

void SaveManager::RegisterType() {
    engine::Reflect<SaveManager>("SaveManager")
        .Field("gameData", &SaveManager::gameData)
        .Field("key", &SaveManager::key);
}
