#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <utility>

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

std::function<bool()> gFrame;

void Step(void*) {
    if (gFrame && !gFrame()) {
        gFrame = nullptr;
        emscripten_cancel_main_loop();
    }
}

}  // namespace

// The page calls this when the tab is hidden: the browser then stops calling frames, and this
// one lets the game hear of the pause (and write its saves) before it sleeps.
extern "C" EMSCRIPTEN_KEEPALIVE void KbRunFrameNow() { Step(nullptr); }

void FrameLoop::Run(std::function<bool()> frame) {
    gFrame = std::move(frame);
    // 0 frames per second: at the display's refresh; the endless loop is simulated, so main
    // does not go on past this call.
    emscripten_set_main_loop_arg(Step, nullptr, 0, /*simulate_infinite_loop=*/1);
}

#else

void FrameLoop::Run(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

}  // namespace engine
