/*
 * Owns the scenes, systems and routines and drives them through a frame in a fixed order.
 * Components pass through CreateComponent, EnableComponent and RunStarts before they enter the
 * per-frame lists, and DisableComponent takes them out again. A component stores its place in each
 * list, so removal during a walk just nulls a slot, and CompactLists closes the gaps at the end of
 * the frame. Destroy and LoadScene queue their work, which RunFrame carries out after rendering,
 * when no list is being walked.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/ScratchObjectList.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
}

Engine::Engine()
    : clock_(std::make_unique<VirtualClock>()),
      active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("KeptAcrossScenes", -1)) {
    assert(!gEngine && "only one Engine may exist at a time");
    gEngine = this;
    // ComponentIndex keeps its lists in statics that outlive an Engine; without a new version here
    // and in the destructor, they could still hold an earlier Engine's components.
    ComponentIndex::Touch();
    Time::State() = TimeState{};
    for (auto& list : lists_) list.reserve(1024);
    pendingStarts_.reserve(256);
    startScratch_.reserve(256);
    destroyQueue_.reserve(128);
    destroyScratch_.reserve(128);
}

Engine::~Engine() {
    // Scenes go first so components can still reach the systems while they unregister.
    UnloadActiveScene();
    // The roots are copied first because DestroyNow takes them out of roots_ during the loop.
    std::vector<SceneObject*> roots;
    for (auto& r : persistent_->roots_) roots.push_back(r.get());
    for (SceneObject* r : roots) DestroyNow(r);
    // Tasks without a scene object can still be left here. They end while the systems exist; the
    // systems then go from last to first, with Get() still working in their destructors.
    routines_.StopAll();
    while (!systems_.empty()) systems_.pop_back();
    gEngine = nullptr;
    ComponentIndex::Touch();
}

Engine& Engine::Get() {
    assert(gEngine && "no Engine exists");
    return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

void Engine::SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    // A system made inside a phase joins at the end of that walk, so no system is visited twice.
    if (systemWalks_ > 0) {
        pendingSystems_.push_back(std::move(system));
        return;
    }
    InsertSystem(std::move(system));
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> system) {
    int order = system->order();
    // Stopping at the first greater order puts equal orders in the sequence they were added: a 10
    // added to 0, 10, 20 lands between 10 and 20.
    auto at = std::find_if(systems_.begin(), systems_.end(), [&](const auto& s) { return s->order() > order; });
    systems_.insert(at, std::move(system));
}

// ---------------------------------------------------------------- the frame

template <class Fn>
void Engine::ForEachSystem(Fn fn) {
    // A count rather than a flag, because a phase may start another one; the outermost walk adds
    // the pending systems.
    ++systemWalks_;
    for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
    if (--systemWalks_ == 0) {
        while (!pendingSystems_.empty()) {
            std::unique_ptr<EngineSystem> s = std::move(pendingSystems_.front());
            pendingSystems_.erase(pendingSystems_.begin());
            InsertSystem(std::move(s));
        }
    }
}

void Engine::RunFrame() {
    TimeState& t = Time::State();
    ForEachSystem([&](EngineSystem& s) { s.BeginFrame(); });

    float raw = float(clock_->NextFrameDelta());
    // A long hitch is cut for both clocks: with a maximum of 0.1, a raw delta of 2 s advances
    // unscaledTime by 0.1, and time by 0.05 at a timeScale of 0.5.
    t.unscaledDeltaTime = std::min(raw, t.maximumDeltaTime);
    t.deltaTime = t.gameClockHeld ? 0 : t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    // Raised before the callbacks below, so a routine that starts waiting in this frame records
    // the same number that routines_.RunFrame gets, and is left for the next frame.
    ++t.frameCount;

    // Comes before the steps and updates, so a component queued in an earlier frame gets OnStart
    // ahead of its first per-frame callback.
    RunStarts();
    RunFixedSteps();
    RunList<FrameCallback::Update>([](Component* c) { c->OnUpdate(); });
    routines_.RunFrame(t.frameCount, t.time, t.unscaledTime);
    ForEachSystem([&](EngineSystem& s) { s.Animate(); });
    RunList<FrameCallback::LateUpdate>([](Component* c) { c->OnLateUpdate(); });
    ForEachSystem([&](EngineSystem& s) { s.LateUpdate(); });
    if (rendering_) ForEachSystem([&](EngineSystem& s) { s.Render(); });
    // Runs before DestroyDue, so these routines still find the objects queued for destruction, and
    // what they queue without a delay goes in this same frame.
    routines_.RunEndOfFrame();
    DestroyDue();
    ApplyPendingSceneLoad();
    CompactLists();
    ForEachSystem([&](EngineSystem& s) { s.EndFrame(); });
}

void Engine::RunFrames(int count) {
    // Quitting is tested between frames, so the frame that asks for it runs to its end.
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Engine::RunFixedSteps() {
    TimeState& t = Time::State();
    // Whole steps are taken out and the rest is carried over: a delta of 0.05 with steps of 0.02
    // gives two steps and leaves 0.01 for the next frame.
    fixedAccumulator_ += t.deltaTime;
    // A guard against a spiral of death; normal play never comes near it.
    constexpr int kMaxStepsPerFrame = 2000;
    int steps = 0;
    while (fixedAccumulator_ >= t.fixedDeltaTime && steps < kMaxStepsPerFrame) {
        // Copied so that the step subtracts the length it began with, even if a callback changes
        // fixedDeltaTime.
        float dt = t.fixedDeltaTime;
        t.inFixedStep = true;
        RunList<FrameCallback::PhysicsStep>([](Component* c) { c->OnPhysicsStep(); });
        routines_.RunFixedStep();
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(dt); });
        t.inFixedStep = false;
        fixedAccumulator_ -= dt;
        t.fixedTime += dt;
        ++t.fixedStepCount;
        ++steps;
    }
    // At the cap the backlog is dropped, or the next frame would begin with it and fall further
    // behind.
    if (steps == kMaxStepsPerFrame) fixedAccumulator_ = 0;
}

template <FrameCallback List, class Call>
void Engine::RunList(Call call) {
    // The walk goes by index because a callback may enable components, and the growing vector
    // would invalidate iterators.
    auto& list = lists_[int(List)];
    // Entries appended during the walk are visited; removed ones are nulled, not erased.
    for (size_t i = 0; i < list.size(); ++i)
        if (Component* c = list[i]) call(c);
}

// Closes the gaps while keeping the order, and corrects the stored places: A, null, B becomes A,
// B, and B's index goes from 2 to 1. Must not run during RunList, whose position would then skip
// entries.
void Engine::CompactLists() {
    for (int k = 0; k < kFrameCallbackCount; ++k) {
        if (!listsDirty_[k]) continue;
        auto& list = lists_[k];
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (Component* c = list[i]) {
                c->listIndex_[k] = int32_t(out);
                list[out++] = c;
            }
        list.resize(out);
        listsDirty_[k] = false;
    }
}

void Engine::RunStarts() {
    if (pendingStarts_.empty()) return;
    // Components enabled by an OnStart below go into the emptied pendingStarts_ and start in the
    // next frame.
    std::swap(startScratch_, pendingStarts_);
    pendingStarts_.clear();
    for (size_t i = 0; i < startScratch_.size(); ++i) {
        Component* c = startScratch_[i];
        if (!c) continue;
        // Cleared before the test, so a component that was disabled while it waited can be queued
        // again when it is next enabled.
        c->pendingStartIndex_ = -1;
        if (!c->enabledState_ || c->started_) continue;
        // Set before OnStart, so a component that switches itself off and on there goes straight
        // to the lists; AddToLists then skips the ones it is already in.
        c->started_ = true;
        c->OnStart();
        if (c->enabledState_) AddToLists(c);
    }
    startScratch_.clear();
}

// ---------------------------------------------------------------- lifecycle

void Engine::CreateComponent(Component* c) {
    if (c->created_ || c->destroyed_) return;
    // Set before the callback, so a nested activation from OnCreate doesn't run it a second time.
    c->created_ = true;
    c->OnCreate();
}

// Doesn't look at the object's own activity; ActivateHierarchy tests that before calling. A
// component that hasn't started goes to the start queue and joins the lists after OnStart.
void Engine::EnableComponent(Component* c) {
    if (c->enabledState_ || c->destroyed_ || !c->enabled_) return;
    c->enabledState_ = true;
    c->OnEnable();
    if (!c->enabledState_) return;  // it disabled itself
    if (c->started_) {
        AddToLists(c);
    } else if (c->pendingStartIndex_ < 0) {
        // The place is kept so that MarkDestroyed can null the entry, and so that disabling and
        // enabling again before the start doesn't queue it twice.
        c->pendingStartIndex_ = int32_t(pendingStarts_.size());
        pendingStarts_.push_back(c);
    }
}

void Engine::DisableComponent(Component* c) {
    if (!c->enabledState_) return;
    c->enabledState_ = false;
    // Taken out before OnDisable, so a walk in progress no longer reaches it. An entry in the
    // start queue stays, and RunStarts passes over it if it is still disabled.
    RemoveFromLists(c);
    c->OnDisable();
}

void Engine::AddToLists(Component* c) {
    for (int k = 0; k < kFrameCallbackCount; ++k) {
        // A mask of binary 110 joins the Update and LateUpdate lists, bits 1 and 2.
        if (!(c->callbackMask_ & (1u << k)) || c->listIndex_[k] >= 0) continue;
        c->listIndex_[k] = int32_t(lists_[k].size());
        lists_[k].push_back(c);
    }
}

void Engine::RemoveFromLists(Component* c) {
    for (int k = 0; k < kFrameCallbackCount; ++k) {
        int32_t idx = c->listIndex_[k];
        if (idx < 0) continue;
        // Erasing would shift the later entries, making their stored places wrong and a running
        // walk skip one.
        lists_[k][size_t(idx)] = nullptr;
        c->listIndex_[k] = -1;
        listsDirty_[k] = true;
    }
}

void Engine::CollectHierarchy(SceneObject* root, std::vector<SceneObject*>& out) const {
    out.push_back(root);
    for (size_t i = 0; i < root->children_.size(); ++i) CollectHierarchy(root->children_[i].get(), out);
}

void Engine::ActivateHierarchy(SceneObject* root) {
    ScratchObjectList objectsLease;
    std::vector<SceneObject*>& objects = *objectsLease;
    // Works on a snapshot, since callbacks may add or move objects. The first pass runs OnCreate
    // across the subtree before the second runs any OnEnable, and both test the flags per object
    // because a callback may have deactivated it or begun destroying it.
    CollectHierarchy(root, objects);
    for (SceneObject* o : objects) {
        if (!o->activeInHierarchy_ || o->destroying_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) CreateComponent(o->components_[i].get());
    }
    for (SceneObject* o : objects) {
        if (!o->activeInHierarchy_ || o->destroying_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) EnableComponent(o->components_[i].get());
    }
}

void Engine::DeactivateObjects(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        // Routines stop before the components get OnDisable, so one started by the object can't
        // run on after its owner is switched off.
        routines_.StopAllOf(o);
        for (size_t i = 0; i < o->components_.size(); ++i) DisableComponent(o->components_[i].get());
    }
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(std::move(name));
    return Adopt(std::move(obj), parent);
}

SceneObject* Engine::Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent, bool keepWorld) {
    SceneObject* raw = root.get();
    // Read before attaching, while the local pose is not yet relative to the new parent; with
    // keepWorld it is put back afterwards.
    Vec3 p = raw->transform_.localPosition_;
    Quat r = raw->transform_.localRotation_;
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(root));
        ComponentIndex::Touch();
    } else {
        active_->Put(std::move(root));
    }
    raw->transform_.MarkDirty();
    if (keepWorld && parent) raw->transform_.SetPositionAndRotation(p, r);
    ScratchObjectList objectsLease;
    std::vector<SceneObject*>& objects = *objectsLease;
    CollectHierarchy(raw, objects);  // pre-order: parents before children
    // An object's flag depends on its parent's, which is already settled: one with activeSelf_
    // false switches off its whole subtree. The flags are complete before ActivateHierarchy makes
    // the first callback.
    for (SceneObject* o : objects) {
        o->live_ = true;
        bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
    }
    if (raw->activeInHierarchy_) ActivateHierarchy(raw);
    return raw;
}

void Engine::Destroy(SceneObject* obj, float delaySeconds) {
    if (!obj) return;
    // The delay counts game time, so holding the game clock holds it up: 2.5 s asked at time 10
    // falls due at 12.5. Without a delay the entry is due at the next DestroyDue, whatever the
    // clock says.
    double at = delaySeconds > 0 ? Time::State().time + delaySeconds : -std::numeric_limits<double>::infinity();
    destroyQueue_.push_back({Ref<SceneObject>(obj), {}, at});
}

void Engine::Destroy(Component* c, float delaySeconds) {
    if (!c) return;
    double at = delaySeconds > 0 ? Time::State().time + delaySeconds : -std::numeric_limits<double>::infinity();
    destroyQueue_.push_back({{}, Ref<Component>(c), at});
}

void Engine::DestroyDue() {
    // Destruction callbacks may queue more destruction: go on until nothing due is left.
    for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
        // Requests made by the callbacks below collect in the emptied queue for the next pass;
        // entries not yet due are moved back there too.
        std::swap(destroyScratch_, destroyQueue_);
        destroyQueue_.clear();
        double now = Time::State().time;
        bool any = false;
        for (size_t i = 0; i < destroyScratch_.size(); ++i) {
            PendingDestroy& d = destroyScratch_[i];
            if (!d.object && !d.component) continue;
            if (d.at > now) {
                destroyQueue_.push_back(std::move(d));
                continue;
            }
            any = true;
            if (SceneObject* o = d.object.Get())
                DestroyNow(o);
            else if (Component* c = d.component.Get())
                DestroyComponentNow(c);
        }
        destroyScratch_.clear();
        // Just delayed entries are left, and further passes would shuffle them to no effect. If
        // all 16 passes find work, the remainder waits for the next frame.
        if (!any) break;
    }
}

void Engine::DestroyNow(SceneObject* obj) {
    if (obj->destroying_) return;
    ScratchObjectList objectsLease;
    std::vector<SceneObject*>& objects = *objectsLease;
    CollectHierarchy(obj, objects);
    // Marked across the subtree before any callback, so a nested DestroyNow on a child returns at
    // once and ActivateHierarchy won't enable these objects again.
    for (SceneObject* o : objects) o->destroying_ = true;
    DeactivateObjects(objects);
    for (SceneObject* o : objects)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Components whose object was never active had no OnCreate, so they get no OnDestroy
            // either.
            if (c->created_ && !c->destroyed_) c->OnDestroy();
        }
    // Waits until the OnDestroy calls of the whole subtree are done, so none of them sees a
    // sibling marked destroyed by this loop.
    for (SceneObject* o : objects)
        for (auto& c : o->components_) MarkDestroyed(c.get());
    // Freed when this call returns, after it has left its owner's list: destructors may walk
    // the scene, which must not hold a half-erased slot then.
    std::unique_ptr<SceneObject> freedOnReturn = obj->DetachFromSiblings();
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    SceneObject* o = c->owner_;
    routines_.StopAllOf(c);
    DisableComponent(c);
    if (c->created_) c->OnDestroy();
    MarkDestroyed(c);
    // Searched after the callbacks, which may have added components or changed their places.
    auto& list = o->components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            // Freed at the end of this block, after it has left the list: its destructor may
            // look up the object's components, which must not hold a half-erased slot then.
            std::unique_ptr<Component> freedAtBlockEnd = std::move(list[i]);
            list.erase(list.begin() + long(i));
            ComponentIndex::Touch();
            break;
        }
}

void Engine::MarkDestroyed(Component* c) {
    c->destroyed_ = true;
    RemoveFromLists(c);
    // The queue holds plain pointers, so the entry must go before the component is freed. It is
    // nulled, not erased, to keep the places of the others valid.
    if (c->pendingStartIndex_ >= 0) pendingStarts_[size_t(c->pendingStartIndex_)] = nullptr;
    c->pendingStartIndex_ = -1;
}

void Engine::KeepAcrossScenes(SceneObject* obj) {
    if (!obj) return;
    SceneObject* root = obj;
    while (root->parent_) root = root->parent_;
    if (root != obj)
        Log::Warning("KeepAcrossScenes only works for root objects: keeping the root of '" + obj->name() + "'");
    if (root->scene_ == persistent_.get()) return;
    // Ownership moves between scenes without disabling or recreating anything; UnloadActiveScene,
    // which walks the active scene's roots, then no longer meets the object.
    std::unique_ptr<SceneObject> owned = root->DetachFromSiblings();
    if (owned) persistent_->Put(std::move(owned));
}

// The window's focus comes and goes during play: the list is kept, so a notice allocates
// nothing once the list has grown (a handler that sends a notice itself gets a list of its own).
void Engine::SetPaused(bool paused) {
    // Components are gathered before the first OnPause, so a handler may change the scene without
    // disturbing the walk.
    std::vector<Component*> all;
    all.swap(pauseScratch_);
    all.clear();
    ForEachObject([&](SceneObject* o) {
        for (auto& c : o->components_)
            if (c->enabledState_) all.push_back(c.get());
    });
    for (Component* c : all) c->OnPause(paused);
    if (all.capacity() > pauseScratch_.capacity()) pauseScratch_.swap(all);
}

// ---------------------------------------------------------------- scenes

int Engine::SceneIndexOf(std::string_view name) const {
    const auto& list = project_.buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return int(i);
    return -1;
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || size_t(buildIndex) >= project_.buildList.size()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build list");
        return false;
    }
    // Just recorded: the change happens at the end of a frame, and a later call before that
    // replaces the index. True means accepted, not loaded.
    pendingScene_ = buildIndex;
    return true;
}

bool Engine::LoadScene(std::string_view name) {
    int index = SceneIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build list");
        return false;
    }
    return LoadScene(index);
}

void Engine::UnloadActiveScene() {
    std::vector<SceneObject*> roots;
    for (auto& r : active_->roots_) roots.push_back(r.get());
    for (SceneObject* r : roots) DestroyNow(r);
}

void Engine::ApplyPendingSceneLoad() {
    if (pendingScene_ < 0) return;
    int index = pendingScene_;
    // Cleared first, so a LoadScene call made by a callback during the unload or by the loader
    // stays pending for the next frame.
    pendingScene_ = -1;
    UnloadActiveScene();
    // Systems are told when the old objects are gone and the new scene doesn't exist yet.
    ForEachSystem([&](EngineSystem& s) { s.SceneUnloaded(); });
    active_ = std::make_unique<Scene>(project_.buildList[size_t(index)], index);
    ComponentIndex::Touch();
    if (!sceneLoader_) {
        Log::Error("No scene loader is set: scene '" + active_->name() + "' is empty");
        return;
    }
    if (!sceneLoader_(*active_)) Log::Error("Scene '" + active_->name() + "' couldn't be built");
}

// ---------------------------------------------------------------- queries

std::vector<SceneObject*> FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    Engine::Get().ForEachObject([&](SceneObject* o) {
        if (o->tag() == tag) out.push_back(o);
    });
    return out;
}

SceneObject* FindObject(std::string_view name) {
    SceneObject* found = nullptr;
    Engine::Get().ForEachObject([&](SceneObject* o) {
        // The walk has no early exit, so found guards the first match against later objects of the
        // same name; with no match the result is null.
        if (!found && o->name() == name) found = o;
    });
    return found;
}

}  // namespace engine
