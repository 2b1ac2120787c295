/*
 * Maintains the object tree: ownership, active state, component attachment and name searches. An
 * object owns its children and components, while its parent and scene links are plain pointers
 * rewritten as it moves. Its effective active state combines its own flag with its parent's, and
 * both activation and reparenting end in one recomputation over the subtree. The engine hears of
 * the outcome only for live objects, so hierarchies still being built change flags silently.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <deque>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScratchObjectList.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    ComponentIndex::Touch();
    // Children first, then components, each in reverse order of creation.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < kLayerCount);
    layer_ = layer;
    transform_.MarkDirty();  // physics re-reads the filter with the pose
}

Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> c, uint32_t callbackMask, const char* typeName) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->callbackMask_ = callbackMask;
    if (typeName && *typeName) raw->typeName_ = typeName;
    components_.push_back(std::move(c));
    ComponentIndex::Touch();
    // On an object that is not live or is inactive, the component is only stored, with no create
    // or enable call.
    if (live_ && activeInHierarchy_ && Engine::Exists()) {
        Engine& e = Engine::Get();
        e.CreateComponent(raw);
        // The flags are tested again because creation can run component code that disables or
        // destroys the component or deactivates this object.
        if (raw->enabled_ && activeInHierarchy_ && !raw->destroyed_) e.EnableComponent(raw);
    }
    return raw;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ApplyActiveChange();
}

void SceneObject::ApplyActiveChange() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    ScratchObjectList changedLease;
    std::vector<SceneObject*>& changed = *changedLease;
    // The whole subtree's flags settle before the engine is called. Switching on a child of an
    // inactive parent gives now = false && true = false, so changed stays empty and nothing runs.
    RefreshActiveInHierarchy(parentActive, changed);
    if (!live_ || changed.empty() || !Engine::Exists()) return;
    // Descendants flip only in the same direction as this object, so its new flag decides for the
    // whole list.
    if (activeInHierarchy_)
        Engine::Get().ActivateHierarchy(this);
    else
        Engine::Get().DeactivateObjects(changed);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (auto& child : children_) child->RefreshActiveInHierarchy(now, changed);
}

void SceneObject::SetParentInternal(SceneObject* newParent, Scene* newScene) {
    // Read first, because detaching clears scene_ and a root's old scene would be lost.
    Scene* oldScene = scene();
    std::unique_ptr<SceneObject> self = DetachFromSiblings();
    assert(self && "object is not owned by a parent or a scene");
    Scene* targetScene = newScene ? newScene : oldScene;
    parent_ = newParent;
    scene_ = nullptr;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        ComponentIndex::Touch();
    } else {
        scene_ = targetScene;
        targetScene->Put(std::move(self));
    }
    transform_.MarkDirty();
    ApplyActiveChange();
}

std::vector<std::unique_ptr<SceneObject>>* SceneObject::Siblings() const {
    if (parent_) return &parent_->children_;
    return scene_ ? &scene_->roots_ : nullptr;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromSiblings() {
    std::vector<std::unique_ptr<SceneObject>>* siblings = Siblings();
    if (!siblings) return nullptr;
    auto at = std::find_if(siblings->begin(), siblings->end(), [&](const auto& s) { return s.get() == this; });
    if (at == siblings->end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise delete this object.
    std::unique_ptr<SceneObject> self = std::move(*at);
    siblings->erase(at);
    ComponentIndex::Touch();
    scene_ = nullptr;
    return self;
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    assert(!live_ && "AddChild builds hierarchies before they are adopted; use SetParent on live objects");
    child->parent_ = this;
    children_.push_back(std::move(child));
    ComponentIndex::Touch();
    return children_.back().get();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        // For "A/B" the first pass has slash = 1 and part "A", leaving "B". Only the first child
        // with a matching name is followed; a later namesake is not tried.
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path skips the loop, leaving current at this, which counts as not found.
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

SceneObject* SceneObject::FindDeep(std::string_view name) const {
    std::deque<const SceneObject*> queue;
    // Starting from the children keeps this object itself out of the results.
    for (const auto& c : children_) queue.push_back(c.get());
    while (!queue.empty()) {
        const SceneObject* o = queue.front();
        queue.pop_front();
        if (o->name_ == name) return const_cast<SceneObject*>(o);
        for (const auto& c : o->children_) queue.push_back(c.get());
    }
    return nullptr;
}

}  // namespace engine
