// Placeholder of the signal asset owned by the game-flow work.
#pragma once
#include <functional>

#include "engine/core/Slot.h"
#include "engine/data/Asset.h"

class IntSignal : public engine::Asset {
public:
    void Raise(int value) { listeners_.Raise(value); }
    engine::SlotToken Register(std::function<void(int)> callback) { return listeners_.Add(std::move(callback)); }

private:
    engine::Slot<int> listeners_;
};
