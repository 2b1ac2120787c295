// The window's event pump as an input source: each frame it drains SDL's queue, turns input
// into engine input events and carries out window requests (close -> Engine::RequestQuit,
// F11 -> fullscreen toggle, resize -> new screen size, minimised (and, unless the window opted
// out, focus lost) and back ->
// Engine::SetPaused, which tells every component's OnPause). Does nothing while no window is open.
#pragma once

#include "engine/input/InputSource.h"
#include "engine/platform/SdlEventTranslator.h"

namespace engine {

class SdlInputSource final : public InputSource {
public:
    void Poll(uint64_t frame) override;

private:
    void NoticePause(bool paused);

    SdlEventTranslator translator_;
    bool paused_ = false;
};

}  // namespace engine
