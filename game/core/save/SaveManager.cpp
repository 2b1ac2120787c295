/*
 * Loads the record when the manager is created and writes it back whole on each Save. Loading does
 * not write to the record's own key; it only remembers the original text and whether anything was
 * mended. Catalogue managers may add to that through MendGunIndices and MendSkinIndices, and the
 * first Save then puts the original aside before overwriting it.
 */
#include "game/core/save/SaveManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"

namespace {
// Returned by GetString for a missing key; it is not valid JSON, so no text written by Save can
// equal it.
constexpr const char* kAbsent = "empty";
constexpr const char* kCorruptSuffix = ".corrupt";
constexpr const char* kMendedSuffix = ".mended";
std::optional<int> gStartLevel;
}  // namespace

void SaveManager::OnCreate() {
    if (!gameData) {
        ownRecord_ = std::make_unique<GameData>();
        gameData = ownRecord_.get();
    }
    Load();
    // Must follow Load, which would overwrite the level. The exchange clears the request, so a
    // later manager does not jump again.
    if (gStartLevel) SetLevelProgress(*std::exchange(gStartLevel, std::nullopt));
}

void SaveManager::StartAtLevel(int levelIndex) { gStartLevel = levelIndex; }

void SaveManager::Load() {
    loadedText_.clear();
    mended_ = false;
    if (engine::Prefs::HasKey(key) && !engine::Prefs::HoldsString(key)) {
        std::string aside = KeepAside(engine::Prefs::GetAsText(key), kCorruptSuffix);
        engine::Log::Error("SaveManager: the saved record \"" + key + "\" is a number, not a record; it is kept as \"" +
                           aside + "\" and a new record is started");
        gameData->Initialize();
        return;
    }
    std::string text = engine::Prefs::GetString(key, kAbsent);
    if (text == kAbsent) {
        gameData->Initialize();
        return;
    }
    std::vector<std::string> problems;
    if (!GameData::FromJson(text, *gameData, problems)) {
        std::string aside = KeepAside(text, kCorruptSuffix);
        engine::Log::Error("SaveManager: the saved record \"" + key + "\" cannot be read; it is kept as \"" + aside +
                           "\" and a new record is started");
        // FromJson left the record untouched, so older values have to be cleared here. loadedText_
        // stays empty, as the text has already been kept aside.
        gameData->Initialize();
        return;
    }
    loadedText_ = std::move(text);
    Report(problems);
}

// Sets the flag but does not clear it, so a clean catalogue check cannot hide an earlier mend.
void SaveManager::Report(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) engine::Log::Error("SaveManager: saved record \"" + key + "\": " + p);
    if (!problems.empty()) mended_ = true;
}

void SaveManager::MendGunIndices(int gunCount) {
    std::vector<std::string> problems;
    gameData->MendGunIndices(gunCount, problems);
    Report(problems);
}

void SaveManager::MendSkinIndices(int skinCount) {
    std::vector<std::string> problems;
    gameData->MendSkinIndices(skinCount, problems);
    Report(problems);
}

std::string SaveManager::KeepAside(const std::string& text, const char* suffix) {
    // Never overwrite an earlier kept copy.
    std::string aside = key + suffix;
    for (int n = 2; engine::Prefs::HasKey(aside); ++n) aside = key + suffix + "." + std::to_string(n);
    engine::Prefs::SetString(aside, text);
    return aside;
}

void SaveManager::Save() {
    // A new record can be mended too, but then there is no loaded text to keep.
    if (mended_ && !loadedText_.empty()) {
        std::string aside = KeepAside(loadedText_, kMendedSuffix);
        engine::Log::Warning("SaveManager: the saved record \"" + key + "\" as it was before mending is kept as \"" +
                             aside + "\"");
    }
    // Later saves make no further copy until another Load.
    loadedText_.clear();
    mended_ = false;
    engine::Prefs::SetString(key, gameData->ToJson().dump());
}

void SaveManager::SetLevelProgress(int levelIndex) {
    gameData->LastUnlockedLevel = std::clamp(levelIndex, 0, GameData::kMaxLevel);
    Save();
}

int SaveManager::GetLevelProgress(int) const { return gameData->LastUnlockedLevel; }

void SaveManager::RegisterType() {
    engine::Reflect<SaveManager>("SaveManager")
        .Field("gameData", &SaveManager::gameData)
        .Field("key", &SaveManager::key);
}
