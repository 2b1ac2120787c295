// Component: behaviour attached to a SceneObject. The engine calls the virtual callbacks at
// the documented moments of the frame; only components whose class overrides a per-frame
// callback (OnPhysicsStep, OnUpdate, OnLateUpdate) are visited for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Contact;

// The per-frame callbacks. The engine keeps one list for each, of the enabled components whose
// class overrides it, and walks only that list.
enum class FrameCallback : uint8_t { PhysicsStep, Update, LateUpdate };
constexpr int kFrameCallbackCount = 3;
// The bit of a callback in a component's callback mask.
constexpr uint32_t CallbackBit(FrameCallback callback) { return 1u << unsigned(callback); }

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject* sceneObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    // The component's own switch; callbacks run only while it and its object are active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }
    // Destroyed and waiting to leave its object's list.
    bool destroyed() const { return destroyed_; }

    // Lifecycle callbacks (see DESIGN.md "Objects, components, ownership").
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerBegin(Collider&) {}
    virtual void OnTriggerEnd(Collider&) {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnPause(bool /*paused*/) {}

    // Starts a routine owned by this component's object; it ends when the object is
    // deactivated or destroyed. Refused (error line, invalid handle) on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Look-ups on the owning object (see SceneObject).
    template <class T>
    T* Get() const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetInParent() const;
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const;

    // Registered type name (empty for types built only in code).
    const char* typeName() const { return typeName_; }

private:
    friend class SceneObject;
    friend class ComponentRegistry;
    friend class ComponentIndex;
    friend class Engine;

    SceneObject* owner_ = nullptr;
    const char* typeName_ = "";
    uint32_t callbackMask_ = 0;
    int32_t listIndex_[kFrameCallbackCount] = {-1, -1, -1};  // place in each list, -1 when absent
    int32_t pendingStartIndex_ = -1;
    int32_t classId_ = -1;  // ComponentIndex's id of the concrete class, given on first look-up
    bool enabled_ = true;
    bool enabledState_ = false;  // OnEnable ran without a matching OnDisable
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Which per-frame callbacks T overrides, found at compile time from the type of &T::X.
template <class T>
constexpr uint32_t CallbackMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
        mask |= CallbackBit(FrameCallback::PhysicsStep);
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>)
        mask |= CallbackBit(FrameCallback::Update);
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>)
        mask |= CallbackBit(FrameCallback::LateUpdate);
    return mask;
}

}  // namespace engine
