// Rumble through SDL's game-controller layer: the first attached controller that can rumble,
// found again when controllers are plugged in or out. Windowed runs only: it starts SDL's
// game-controller subsystem, and the window's event pump keeps the device list current.
#pragma once

#include <memory>
#include <string>

#include "engine/services/HapticsRumble.h"

namespace engine {

class SdlRumble final : public HapticsRumble {
public:
    // Null with the reason in `error` when the subsystem cannot start.
    static std::unique_ptr<SdlRumble> Open(std::string& error);
    ~SdlRumble() override;

    bool IsAttached() override;
    void Rumble(float lowFrequency, float highFrequency, float seconds) override;
    void StopRumble() override;

private:
    SdlRumble() = default;
    void CloseController();

    void* controller_ = nullptr;  // SDL_GameController
};

}  // namespace engine
