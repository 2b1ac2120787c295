// Screenshot: the frame rendered last, as an image or a PNG file. Call it after the frame
// loop rendered the frame wanted (after Engine::RunFrame returns) and before the next frame
// starts, which presents that frame and begins another.
//
//   engine.RunFrame();                          // frame N rendered
//   engine::Screenshot::Save("shot.png");       // --screenshot shot.png --at-frame N
#pragma once

#include <string>

#include "engine/core/Image.h"

namespace engine {

class Screenshot {
public:
    // false (with a log line) when there is no window or no rendered frame.
    static bool Capture(Image& out);
    // Capture + PNG; false (with one log line naming the file) on any failure.
    static bool Save(const std::string& path);
};

}  // namespace engine
