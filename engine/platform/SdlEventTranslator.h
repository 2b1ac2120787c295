// Turns SDL events into engine input events (Input::Queue) in drawable pixels, origin at the
// bottom-left. The mouse is the finger; on a touch screen a finger that lands while no other
// is down also drives the pointer (until it lifts), and SDL's own mouse events synthesised from touches are dropped so
// a tap is not seen twice. Touches get small finger ids (0, 1, ...) that are reused once lifted. Keys: Escape (and the
// Android back key) -> Key::Back, F11 -> Key::Fullscreen (and a fullscreen toggle request), Pause -> Key::Pause, F1 ->
// Key::DebugToggle.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class SdlEventTranslator {
public:
    static constexpr int kMaxFingers = 10;

    struct Metrics {
        Vec2 windowSize;    // SDL window coordinates (mouse events)
        Vec2 drawableSize;  // pixels
    };
    // What the window itself must do about an event.
    // Pause: the window lost the focus, was minimised or the app went to the background;
    // Resume: it came back.
    enum class Request : uint8_t { None, Quit, ToggleFullscreen, Resized, Pause, Resume };

    SdlEventTranslator();
    Request Translate(const SDL_Event& event, const Metrics& metrics);

private:
    static Request WindowRequest(uint8_t windowEvent);
    int FingerSlot(int64_t sdlFinger) const;
    int AddFinger(int64_t sdlFinger);
    void TranslateTouch(const SDL_Event& event, const Metrics& metrics);

    std::array<int64_t, kMaxFingers> fingers_;
    std::array<bool, kMaxFingers> fingerUsed_{};
    int pointerFinger_ = -1;  // the finger that drives the pointer, or -1
};

}  // namespace engine
