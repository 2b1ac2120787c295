// A payload-free signal asset shared by reference between components of the scene data.
// Raise calls every listener in registration order; raising with none does nothing.
#pragma once

#include <functional>

#include "engine/core/Slot.h"
#include "engine/data/Asset.h"

class GameSignal : public engine::Asset {
public:
    void Raise() const { listeners_.Raise(); }
    engine::SlotToken Register(std::function<void()> callback) { return listeners_.Add(std::move(callback)); }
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
    engine::Slot<> listeners_;
};
