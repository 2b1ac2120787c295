// A data asset holding one value shared by reference between components (SharedBool,
// SharedInt). Writing stores the value and notifies every listener, changed or not.
#pragma once

#include <functional>

#include "engine/core/Slot.h"
#include "engine/data/Asset.h"

template <class V>
class SharedValue : public engine::Asset {
public:
    V Value() const { return value_; }
    void SetValue(V value) {
        value_ = value;
        changed_.Raise(value_);
    }
    engine::SlotToken Register(std::function<void(V)> listener) { return changed_.Add(std::move(listener)); }
    bool Unregister(engine::SlotToken token) { return changed_.Remove(token); }

private:
    V value_{};
    engine::Slot<V> changed_;
};

// The challenge mode, the worn skin's gender...; data field "Value".
class SharedBool : public SharedValue<bool> {
public:
    static void RegisterType();
};
// An analytics amount, the gun picked in the shop...; data field "Value".
class SharedInt : public SharedValue<int> {
public:
    static void RegisterType();
};
