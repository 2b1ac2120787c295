// Something that produces input events each frame: the window's event pump, a scripted
// timeline, the autoplay bot. The input system polls every registered source at frame start.
#pragma once

#include <cstdint>

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Queue this frame's events with Input::Queue. frame is the frame about to run (1-based).
    virtual void Poll(uint64_t frame) = 0;
};

}  // namespace engine
