// Placeholder of the signal asset owned by the game-flow work.
#pragma once
#include <functional>

#include "engine/core/Slot.h"
#include "engine/data/Asset.h"

class BoolSignal : public engine::Asset {
public:
    void Raise(bool value) { listeners_.Raise(value); }
    engine::SlotToken Register(std::function<void(bool)> callback) { return listeners_.Add(std::move(callback)); }

private:
    engine::Slot<bool> listeners_;
};
