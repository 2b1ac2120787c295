// The window's event pump as an input source: each frame it drains SDL's queue, turns input
// into engine input events and carries out window requests (close -> Engine::RequestQuit,
// F11 -> fullscreen toggle, resize -> new screen size, game controllers attached or detached,
// minimised (and, unless the window opted
// out, focus lost) and back ->
// Engine::SetPaused, which tells every component's OnPause). Does nothing while no window is open.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/platform/SdlEventTranslator.h"

namespace engine {

class SdlInputSource final : public InputSource {
public:
    ~SdlInputSource() override;
    void Poll(uint64_t frame) override;

private:
    void NoticePause(bool paused);
    // Game controllers come and go as SDL reports them (those attached at start included, once
    // its game-controller subsystem runs); Input hears how many are attached.
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);
    void QueueControllerCount() const;

    SdlEventTranslator translator_;
    bool paused_ = false;
    std::vector<void*> controllers_;  // SDL_GameController
};

}  // namespace engine
