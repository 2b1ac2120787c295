// Placeholder of the shared-variable asset owned by the game-flow work.
#pragma once
#include "engine/core/Slot.h"
#include "engine/data/Asset.h"

class SharedBool : public engine::Asset {
public:
    bool Value() const { return value_; }
    void SetValue(bool v) {
        value_ = v;
        changed.Raise(v);
    }
    engine::Slot<bool> changed;

private:
    bool value_ = false;
};
