// Advances the enabled video players in the animate phase of the frame, and draws their
// frames when the engine renders.
#pragma once

#include <vector>

#include "engine/scene/EngineSystem.h"

namespace engine {

class VideoPlayer;

class VideoSystem final : public EngineSystem {
public:
    void Animate() override;

    // By VideoPlayer on enable and disable. Safe while players are being advanced.
    void Add(VideoPlayer* player);
    void Remove(VideoPlayer* player);

private:
    std::vector<VideoPlayer*> players_;  // null entries are removals made during Animate
    bool animating_ = false;
};

}  // namespace engine
