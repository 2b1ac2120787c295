// A signal asset carrying one value (IntSignal, BoolSignal): Raise(value) calls every
// listener with it, in registration order.
#pragma once

#include <functional>

#include "engine/core/Slot.h"
#include "engine/data/Asset.h"

template <class V>
class ValueSignal : public engine::Asset {
public:
    void Raise(V value) const { listeners_.Raise(value); }
    engine::SlotToken Register(std::function<void(V)> callback) { return listeners_.Add(std::move(callback)); }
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
    engine::Slot<V> listeners_;
};
