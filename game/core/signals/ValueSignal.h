// A signal asset shared by reference between components of the scene data, carrying no value
// (GameSignal) or one (IntSignal, BoolSignal): Raise calls every listener in registration
// order; raising with none does nothing.
#pragma once

#include <functional>

#include "engine/core/Slot.h"
#include "engine/data/Asset.h"

template <class... V>
class ValueSignal : public engine::Asset {
public:
    void Raise(V... values) const { listeners_.Raise(values...); }
    engine::SlotToken Register(std::function<void(V...)> callback) { return listeners_.Add(std::move(callback)); }
    // A component's method; skipped once the component is destroyed.
    template <class T, class M>
    void Register(T* obj, M method) {
        listeners_.Add(obj, method);
    }
    template <class T, class M>
    bool Unregister(T* obj, M method) {
        return listeners_.Remove(obj, method);
    }
    bool Unregister(engine::SlotToken token) { return listeners_.Remove(token); }
    size_t ListenerCount() const { return listeners_.Count(); }

private:
    engine::Slot<V...> listeners_;
};

class GameSignal : public ValueSignal<> {};
// Carries a bool (whether a shop proposal is available...).
class BoolSignal : public ValueSignal<bool> {};
// Carries an int (a gun's bullet count, a count of kills...).
class IntSignal : public ValueSignal<int> {};
