// Placeholder of the shared-variable asset owned by the game-flow work.
#pragma once
#include "engine/core/Slot.h"
#include "engine/data/Asset.h"

class SharedInt : public engine::Asset {
public:
    int Value() const { return value_; }
    void SetValue(int v) {
        value_ = v;
        changed.Raise(v);
    }
    engine::Slot<int> changed;

private:
    int value_ = 0;
};
