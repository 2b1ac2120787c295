/*
 * Builds levels from lists of templates, one at a time. Normal and challenge requests differ only
 * in the list they pass to StartLoad, which runs LoadRoutine over several frames. The routine
 * checks the index, announces the change, destroys the old level, waits, builds the new one and
 * raises OnLevelLoaded. instantiatedLevel_ links one load to the next, as it tells the next load
 * what to remove.
 */
#include "game/core/levels/TemplateLevelManager.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "game/core/levels/Level.h"
#include "game/core/levels/LevelManager.h"

namespace Korvel::LevelManagement {

namespace {
int CountOf(const LevelSetTemplate* set) { return set ? int(set->levelTemplates.size()) : 0; }
}  // namespace

void TemplateLevelManager::RegisterType() {
    using T = TemplateLevelManager;
    engine::Reflect<T>("TemplateLevelManager")
        .Base<LevelLoadManager>()
        .Field("levelSet", &T::levelSet)
        .Field("levelChallengeSet", &T::levelChallengeSet)
        .Field("challengeMode", &T::challengeMode)
        .Field("customLevelSpawnPos", &T::customLevelSpawnPos)
        .Field("customLevelSpawnRot", &T::customLevelSpawnRot);
}

void TemplateLevelManager::LoadNextLevel() {
    int n = CountOf(levelSet);
    if (n == 0) {
        RequestLoadLevel(currLevelIndex);  // reports the empty list
        return;
    }
    // Unlike RequestLoadLevel, this wraps the stored number itself: in a list of 10, level 9 is
    // followed by 0.
    currLevelIndex = (currLevelIndex + 1) % n;
    RequestLoadLevel(currLevelIndex);
}

void TemplateLevelManager::RequestLoadLevel(int index) { StartLoad(index, levelSet); }

void TemplateLevelManager::RequestLoadChallengeLevel(int index) { StartLoad(index, levelChallengeSet); }

void TemplateLevelManager::UnloadCurrentLevel() {
    if (engine::SceneObject* level = instantiatedLevel_.Get()) engine::Destroy(level);
}

void TemplateLevelManager::StartLoad(int index, LevelSetTemplate* set) {
    // This loader is an asset, so the routine runs on the LevelManager in the scene. The call
    // returns at once, before the level exists; OnLevelLoaded tells when it does.
    LevelManager::Instance()->StartRoutine(LoadRoutine(index, set));
}

engine::Routine TemplateLevelManager::LoadRoutine(int index, LevelSetTemplate* set) {
    int n = CountOf(set);
    if (n == 0) {
        engine::Log::Error("There are no levels to load: the level list " + (set ? set->path() : "(none)") +
                           " is empty");
        co_return;
    }
    // The full number is stored before it is reduced to the list, and a challenge leaves the
    // normal progress number alone.
    if (!InChallengeMode()) currLevelIndex = index;
    // Numbers past the end repeat the list: 23 in a list of 10 gives 3. The remainder of a
    // negative number is negative or 0, so -1 stays -1 and is caught by the range check.
    index = index % n;
    if (index < 0 || index > n - 1) {
        engine::Log::Error("Level index out of range");
        co_return;
    }
    // Raised while the old level still exists, so handlers can still reach its objects.
    if (!OnPreLevelLoad.IsEmpty()) OnPreLevelLoad.Raise();
    UnloadCurrentLevel();
    if (set->levelTemplates[size_t(index)].empty()) {
        index = index + 1;
        currLevelIndex = index;
        index = index % n;
    }
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    co_await engine::WaitSeconds(kLoadWaitSeconds);
    // A template that cannot be loaded (its fault reported by the loader) is passed over for the
    // next level of the list, so one broken file does not end the game.
    engine::TemplateHandle level = set->levelTemplates[size_t(index)].Get();
    // The count starts at 1 for the template already tried, so each entry is tried at most once: a
    // list of 3 allows two more tries, and the loop ends even if all are broken.
    for (int tried = 1; !level && tried < n; ++tried) {
        const std::string& broken = set->levelTemplates[size_t(index)].path();
        // The insert succeeds only for a path not seen before, so a broken level is reported once,
        // however often the list comes round to it.
        if (passedOver_.insert(broken).second)
            engine::Log::Error("The level " + broken + " cannot be loaded; the next level is played in its place");
        index = (index + 1) % n;
        // Moves with the index but without wrapping, so the two stay in step: in a list of 10,
        // number 29 at place 9 becomes 30 at place 0.
        if (!InChallengeMode()) ++currLevelIndex;
        level = set->levelTemplates[size_t(index)].Get();
    }
    if (!level) {
        engine::Log::Error("No level of the list " + set->path() + " can be loaded");
        co_return;
    }
    instantiatedLevel_ = level.Instantiate(nullptr, customLevelSpawnPos, customLevelSpawnRot);
    // A template without a Level on its root is still built; only the placing of the player is
    // left out.
    if (Level* level = instantiatedLevel_ ? instantiatedLevel_->Get<Level>() : nullptr) level->PlacePlayer();
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    co_await engine::WaitSeconds(kLoadWaitSeconds);
    // Reached only with a built level, after further waits; the early returns above raise nothing,
    // so no set-up runs for a load that failed.
    if (!OnLevelLoaded.IsEmpty()) OnLevelLoaded.Raise();
}

}  // namespace Korvel::LevelManagement
