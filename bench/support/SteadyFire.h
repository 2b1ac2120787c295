// The finger of the benches' play: it aims straight up from the player's arm and releases every
// 0.3 s through the pointer path. Straight up is the one aim whose recoil keeps the character
// where it stands, so the player plays on from its spawn while the enemies fire back.
#pragma once

#include "engine/core/Math.h"

namespace bench {

class SteadyFire {
public:
    // Queues this frame's pointer events (frames counted from any start, one call per frame).
    void Drive(int frame);

private:
    engine::Vec2 aim_;
};

}  // namespace bench
