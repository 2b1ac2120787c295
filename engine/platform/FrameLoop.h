// The frame loop of a windowed run: calls the frame function until it answers false. A page in
// the browser must hand control back after each frame, so there the browser calls the function
// once per display refresh and Run never returns; the caller's own locals do not outlive that
// hand-back, so what the frame function shares must be owned by it (or live longer).
#pragma once

#include <functional>

namespace engine {

class FrameLoop {
public:
    static void Run(std::function<bool()> frame);
};

}  // namespace engine
