#include "game/core/levels/SceneLevelManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EngineSystem.h"

namespace Korvel::LevelManagement {

namespace {

int CountOf(const LevelSetScene* set) { return set ? int(set->levelScenes.size()) : 0; }

// Raises OnLevelLoaded once the requested scene has replaced the loaded ones (scene loads are
// carried out at the end of the frame, before the systems' EndFrame).
class SceneLevelLoadWatch final : public engine::EngineSystem {
public:
    void Expect(const engine::Scene* before) {
        before_ = before;
        waiting_ = true;
    }
    void EndFrame() override {
        if (!waiting_ || &engine::Engine::Get().activeScene() == before_) return;
        waiting_ = false;
        if (!LevelLoadManager::OnLevelLoaded.IsEmpty()) LevelLoadManager::OnLevelLoaded.Raise();
    }

private:
    const engine::Scene* before_ = nullptr;
    bool waiting_ = false;
};

}  // namespace

void SceneLevelManager::RegisterType() {
    engine::Reflect<SceneLevelManager>("SceneLevelManager")
        .Base<LevelLoadManager>()
        .Field("levelSet", &SceneLevelManager::levelSet);
}

void SceneLevelManager::LoadNextLevel() {
    int n = CountOf(levelSet);
    if (n > 0) currLevelIndex = (currLevelIndex + 1) % n;
    RequestLoadLevel(currLevelIndex);
}

void SceneLevelManager::RequestLoadLevel(int index) {
    int n = CountOf(levelSet);
    if (n == 0) {
        engine::Log::Error("There are no levels to load: the level scene list " +
                           (levelSet ? levelSet->path() : std::string("(none)")) + " is empty");
        return;
    }
    currLevelIndex = index;
    index = index % n;
    if (index < 0 || index > n - 1) {
        engine::Log::Error("Level index out of range");
        return;
    }
    if (!OnPreLevelLoad.IsEmpty()) OnPreLevelLoad.Raise();
    engine::Engine& e = engine::Engine::Get();
    const engine::Scene* before = &e.activeScene();
    if (e.LoadScene(levelSet->levelScenes[size_t(index)].sceneName)) e.System<SceneLevelLoadWatch>().Expect(before);
}

void SceneLevelManager::UnloadCurrentLevel() {
    // The engine keeps one active scene: unloading it is loading an empty one in its place,
    // which the scene list has no name for, so its objects are destroyed instead.
    engine::Engine& e = engine::Engine::Get();
    for (const auto& root : e.activeScene().roots()) engine::Destroy(root.get());
}

}  // namespace Korvel::LevelManagement
