// PointerGesture: a short pointer sequence (press, moves, release at screen points) played
// one event per frame through the engine's input queue, the way a finger does it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/Input.h"

class PointerGesture {
public:
    // Press, hold one frame, release at one point.
    void Tap(engine::Vec2 at);
    // Press, drag onto the point, release there: one full aim.
    void Aim(engine::Vec2 at);
    // Queues this frame's event; false when nothing is left to play.
    bool PlayNext();
    bool playing() const { return next_ < steps_.size(); }

private:
    void Add(engine::InputEvent::Type type, engine::Vec2 at);
    std::vector<engine::InputEvent> steps_;
    size_t next_ = 0;
};
