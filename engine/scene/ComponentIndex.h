// ComponentIndex: answers type look-ups (FindAll, FindFirst, Get) without a dynamic_cast per
// component. Every concrete component class gets a small id; whether a class converts to T is
// worked out once per class and remembered. The components of the loaded scenes are kept as
// one list in walk order (active scene, then persistent, depth first, each object's components
// in order), rebuilt only after the hierarchy or a component list changed, and each type asked
// for keeps its own sub-list of that. Activity, pending destruction and destroyed components
// are read live from the objects, so toggling pooled objects costs no rebuild.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class ComponentIndex {
public:
    // Called by every change to a scene's roots, an object's children or its components.
    static void Touch() { ++version_; }

    // c as a T, or nullptr; same answer as dynamic_cast<T*>(c).
    template <class T>
    static T* As(Component* c) {
        std::vector<int8_t>& known = Convertible<T>();
        int id = ClassIdOf(c);
        if (size_t(id) >= known.size()) known.resize(size_t(id) + 1, -1);
        int8_t& k = known[size_t(id)];
        if (k < 0) k = dynamic_cast<T*>(c) ? 1 : 0;
        if (!k) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }

    // The components of the loaded scenes that are Ts, in walk order, with their T pointers.
    template <class T>
    static const std::vector<std::pair<Component*, T*>>& Of() {
        static Typed<T> typed;
        if (typed.version != version_) {
            typed.items.clear();
            for (Component* c : All())
                if (T* t = As<T>(c)) typed.items.emplace_back(c, t);
            typed.version = version_;
        }
        return typed.items;
    }

    // Whether a walk of active objects reaches o: o and every parent active and not being
    // destroyed.
    static bool Reached(const SceneObject* o);

private:
    template <class T>
    struct Typed {
        uint64_t version = ~uint64_t(0);
        std::vector<std::pair<Component*, T*>> items;
    };

    template <class T>
    static std::vector<int8_t>& Convertible() {
        static std::vector<int8_t> known;
        return known;
    }
    static int ClassIdOf(Component* c) { return c->classId_ >= 0 ? c->classId_ : AssignClassId(c); }
    static int AssignClassId(Component* c);
    static const std::vector<Component*>& All();

    static inline uint64_t version_ = 0;
};

}  // namespace engine
