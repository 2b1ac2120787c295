// SceneObject: a named node of a scene with a Transform and the components it owns. A scene
// owns its root objects; an object owns its children. Destruction is deferred to the end of
// the frame (or a delay): until then the object stays usable.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Layer index 0..31 (names in data/project.json).
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    Scene* scene() const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroying() const { return destroying_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), CallbackMaskOf<T>(), "");
        return raw;
    }
    // Adds a component made elsewhere (the data loader); mask from CallbackMaskOf<T>().
    Component* AttachComponent(std::unique_ptr<Component> c, uint32_t callbackMask, const char* typeName);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* Get() const {
        for (const auto& c : components_)
            if (auto* t = ComponentIndex::As<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentIndex::As<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = Get<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = ComponentIndex::As<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (const auto& child : children_) child->GetAllInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetAllInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->Get<T>()) return t;
        return nullptr;
    }

    // Child by name or '/'-separated path of names; nullptr when absent.
    SceneObject* FindChild(std::string_view path) const;
    // Breadth-first search of all descendants by name.
    SceneObject* FindDeep(std::string_view name) const;

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;

    void SetParentInternal(SceneObject* newParent, Scene* newScene);
    // Recomputes activeInHierarchy below this object after its own flag or its parent changed,
    // then activates or deactivates the objects whose state flipped.
    void ApplyActiveChange();
    void RefreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed);
    // The list that owns this object: its parent's children or its scene's roots (null for a
    // root that is in no scene).
    std::vector<std::unique_ptr<SceneObject>>* Siblings() const;
    // Takes this object out of that list; the caller owns it from then on (null when unowned).
    std::unique_ptr<SceneObject> DetachFromSiblings();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform transform_{this};
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children ask their root
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;  // lifecycle callbacks run (false while a template is being built)
    bool destroying_ = false;

public:
    // Adds a child to an object that is not live yet (template building); returns it.
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    // Sizes the component list ahead (the template builder knows the count).
    void ReserveComponents(size_t n) { components_.reserve(n); }
    bool isLive() const { return live_; }
};

template <class T>
T* Component::Get() const {
    return owner_->Get<T>();
}
template <class T>
T* Component::GetInChildren(bool includeInactive) const {
    return owner_->GetInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetInParent() const {
    return owner_->GetInParent<T>();
}
template <class T>
std::vector<T*> Component::GetAllInChildren(bool includeInactive) const {
    return owner_->GetAllInChildren<T>(includeInactive);
}

}  // namespace engine
