// Placeholder of the signal asset owned by the game-flow work.
#pragma once
#include <functional>

#include "engine/core/Slot.h"
#include "engine/data/Asset.h"

class GameSignal : public engine::Asset {
public:
    void Raise() { listeners_.Raise(); }
    engine::SlotToken Register(std::function<void()> callback) { return listeners_.Add(std::move(callback)); }

private:
    engine::Slot<> listeners_;
};
