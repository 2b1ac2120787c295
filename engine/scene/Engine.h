// Engine: owns the scenes, the per-frame callback lists, the routine scheduler and the
// systems, and runs the frame in the order DESIGN.md gives. One engine exists at a time
// (Engine::Get()); tests make a fresh one per case.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // --- time and frames
    void SetClock(std::unique_ptr<Clock> clock);
    void RunFrame();
    void RunFrames(int count);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool isRendering() const { return rendering_; }
    void SetRendering(bool on) { rendering_ = on; }

    // --- project and scenes
    // The one copy of data/project.json: the data layer loads it here and compiles against it.
    ProjectSettings& project() { return project_; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Fills a freshly created scene from data; false when the scene cannot be built.
    using SceneLoader = std::function<bool(Scene&)>;
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    // Queued: carried out at the end of the frame. False for an unknown index or name.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    // Applies a queued load now (start-up, tests); the frame loop does it at step 11.
    void ApplyPendingSceneLoad();
    int SceneIndexOf(std::string_view name) const;

    // --- objects
    // A new live, active object: a root of the active scene, or a child of parent.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Puts a hierarchy built while not live (a template instance) into the world:
    // OnCreate of every component first, then OnEnable, in hierarchy order.
    SceneObject* Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent, bool keepWorld = false);
    void Destroy(SceneObject* obj, float delaySeconds = 0);
    void Destroy(Component* component, float delaySeconds = 0);
    void KeepAcrossScenes(SceneObject* obj);
    // Calls fn for every object of the loaded scenes (active, then persistent), depth first.
    template <class Fn>
    void ForEachObject(Fn&& fn, bool includeInactive = false);
    void SetPaused(bool paused);  // tells OnPause(bool) to every live component

    // --- systems
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;
    RoutineScheduler& routines() { return routines_; }

private:
    friend class SceneObject;
    friend class Component;
    struct PendingDestroy;

    // lifecycle, called by SceneObject and Component
    void ActivateHierarchy(SceneObject* root);
    // Each object's routines stop, then its components are disabled.
    void DeactivateObjects(const std::vector<SceneObject*>& objects);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void CreateComponent(Component* c);
    void AddToLists(Component* c);
    void RemoveFromLists(Component* c);

    void RunStarts();
    template <FrameCallback List, class Call>
    void RunList(Call call);
    void CompactLists();
    void RunFixedSteps();
    void DestroyDue();
    void DestroyNow(SceneObject* obj);
    void DestroyComponentNow(Component* c);
    // Flags it destroyed and drops it from the per-frame lists and the pending starts.
    void MarkDestroyed(Component* c);
    void UnloadActiveScene();
    void CollectHierarchy(SceneObject* root, std::vector<SceneObject*>& out) const;
    void AddSystem(std::unique_ptr<EngineSystem> system);
    void InsertSystem(std::unique_ptr<EngineSystem> system);
    template <class Fn>
    void ForEachSystem(Fn fn);

    std::unique_ptr<Clock> clock_;
    ProjectSettings project_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    SceneLoader sceneLoader_;
    int pendingScene_ = -1;

    // Indexed by FrameCallback: the enabled, started components that override it.
    std::vector<Component*> lists_[kFrameCallbackCount];
    bool listsDirty_[kFrameCallbackCount] = {};
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startScratch_;

    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double at = 0;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroyScratch_;
    std::vector<SceneObject*> hierarchyScratch_;
    std::vector<Component*> pauseScratch_;  // SetPaused's list, kept between notices

    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<EngineSystem>> pendingSystems_;  // made during a walk of systems_
    int systemWalks_ = 0;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool rendering_ = false;
};

template <class Fn>
void Engine::ForEachObject(Fn&& fn, bool includeInactive) {
    auto visit = [&](auto&& self, SceneObject* o) -> void {
        if (!includeInactive && !o->activeInHierarchy()) return;
        if (o->isDestroying() && !includeInactive) return;
        fn(o);
        for (size_t i = 0; i < o->children().size(); ++i) self(self, o->children()[i].get());
    };
    for (Scene* s : {active_.get(), persistent_.get()})
        for (size_t i = 0; i < s->roots().size(); ++i) visit(visit, s->roots()[i].get());
}

template <class T>
T& Engine::System() {
    if (T* found = FindSystem<T>()) return *found;
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AddSystem(std::move(owned));
    return *raw;
}

template <class T>
T* Engine::FindSystem() const {
    for (const auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    for (const auto& s : pendingSystems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

// --- free functions for game code

inline SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr) {
    return Engine::Get().CreateObject(std::move(name), parent);
}
inline void Destroy(SceneObject* obj, float delaySeconds = 0) { Engine::Get().Destroy(obj, delaySeconds); }
inline void Destroy(Component* c, float delaySeconds = 0) { Engine::Get().Destroy(c, delaySeconds); }
inline void KeepAcrossScenes(SceneObject* obj) { Engine::Get().KeepAcrossScenes(obj); }

// First active component of type T in the loaded scenes (hierarchy order), or nullptr.
template <class T>
T* FindFirst(bool includeInactive = false) {
    for (const auto& [c, t] : ComponentIndex::Of<T>())
        if (!c->destroyed() && (includeInactive || ComponentIndex::Reached(c->sceneObject()))) return t;
    return nullptr;
}

// Every component of type T in the loaded scenes, in hierarchy order; those on inactive
// objects too when includeInactive.
template <class T>
void FindAll(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();  // its room is kept: a list filled every frame allocates nothing once grown
    for (const auto& [c, t] : ComponentIndex::Of<T>())
        if (includeInactive || ComponentIndex::Reached(c->sceneObject())) out.push_back(t);
}
template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
    std::vector<T*> out;
    FindAll(out, includeInactive);
    return out;
}

std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
SceneObject* FindObject(std::string_view name);

}  // namespace engine
