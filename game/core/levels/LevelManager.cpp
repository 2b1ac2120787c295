/*
 * Connects scene objects and buttons to the template loader: load requests pass through to it, and
 * its OnLevelLoaded event comes back to SetupLevel, which runs Level::Init on the built instance.
 * A missing loader is tolerated: the counts and the current level read as 0 and load requests do
 * nothing. The event is subscribed in OnEnable, so the manager must be enabled before a load
 * finishes to hear it.
 */
#include "game/core/levels/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/core/levels/Level.h"
#include "game/core/save/SaveManager.h"

using Korvel::LevelManagement::LevelLoadManager;

namespace {
// Takes the raw list size, so empty entries count too; a missing set counts as 0.
int CountOf(const Korvel::LevelManagement::LevelSetTemplate* set) { return set ? int(set->levelTemplates.size()) : 0; }
}  // namespace

void LevelManager::RegisterType() {
    engine::Reflect<LevelManager>("LevelManager")
        .Field("templateLevelManager", &LevelManager::templateLevelManager)
        .Method("ButtonNext", &LevelManager::ButtonNext)
        .Method("ButtonSave", &LevelManager::ButtonSave)
        .Method("ButtonReload", &LevelManager::ButtonReload);
}

int LevelManager::LevelsCardinality() const {
    return templateLevelManager ? CountOf(templateLevelManager->levelSet) : 0;
}

int LevelManager::ChallengeLevelsCardinality() const {
    return templateLevelManager ? CountOf(templateLevelManager->levelChallengeSet) : 0;
}

void LevelManager::LoadLevel(int index) {
    if (templateLevelManager) templateLevelManager->RequestLoadLevel(index);
}

void LevelManager::LoadChallengeLevel(int index) {
    if (templateLevelManager) templateLevelManager->RequestLoadChallengeLevel(index);
}

void LevelManager::SetupLevel() {
    // A missing loader, a missing instance and a root without Level all end as a null level, so
    // one test covers them before Init is called.
    engine::SceneObject* built = templateLevelManager ? templateLevelManager->InstantiatedLevel() : nullptr;
    Level* level = built ? built->Get<Level>() : nullptr;
    if (!level) {
        engine::Log::Error("LevelManager: the level just built has no Level component on its root");
        return;
    }
    level->Init();
}

void LevelManager::ButtonNext() {
    if (templateLevelManager) templateLevelManager->LoadNextLevel();
}

// Stores the number unreduced: 7 with five levels is saved as 7, and the loader wraps it when it
// is loaded.
void LevelManager::ButtonSave() { SaveManager::Instance()->SetLevelProgress(Current()); }

void LevelManager::ButtonReload() {
    if (templateLevelManager) templateLevelManager->RequestLoadLevel(Current());
    SetupLevel();
}

void LevelManager::OnEnable() {
    // Added once for the life of the manager: enabling it again does not add a second call.
    LevelLoadManager::OnLevelLoaded.Remove(this, &LevelManager::SetupLevel);
    LevelLoadManager::OnLevelLoaded.Add(this, &LevelManager::SetupLevel);
}
