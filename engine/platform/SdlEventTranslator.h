// Turns SDL events into engine input events (Input::Queue) in pixels of the game's screen (the
// window's safe area), origin at its bottom-left. The mouse is the finger; on a touch screen a finger that lands while
// no other is down also drives the pointer (until it lifts), and SDL's own mouse events synthesised from touches are
// dropped so a tap is not seen twice. Touches get small finger ids (0, 1, ...) that are reused once lifted. Keys:
// Escape (and the Android back key) -> Key::Back, F11 -> Key::Fullscreen (and a fullscreen toggle request), Pause ->
// Key::Pause, F1 -> Key::DebugToggle. Game controllers: buttons by position, the triggers as buttons past half way, the
// left stick with a dead zone at rest (opening and closing the devices is the input source's).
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
        Vec2 areaOrigin;    // drawable pixels where the game's screen starts (its safe area)
    };
    // What the window itself must do about an event.
    // Pause: the window lost the focus, was minimised or the app went to the background;
    // Resume: it came back.
    enum class Request : uint8_t { None, Quit, ToggleFullscreen, Resized, Pause, Resume };

    SdlEventTranslator();
    Request Translate(const SDL_Event& event, const Metrics& metrics);

    static constexpr float kStickDeadZone = 0.2f;     // of the stick's travel
    static constexpr float kTriggerPulled = 0.5f;     // a trigger is down past this...
    static constexpr float kTriggerReleased = 0.35f;  // ...and up again below this

private:
    static Request WindowRequest(uint8_t windowEvent);
    void TranslateControllerAxis(uint8_t axis, int16_t value);
    void QueueStick() const;
    int FingerSlot(int64_t sdlFinger) const;
    int AddFinger(int64_t sdlFinger);
    void TranslateTouch(const SDL_Event& event, const Metrics& metrics);

    std::array<int64_t, kMaxFingers> fingers_;
    std::array<bool, kMaxFingers> fingerUsed_{};
    int pointerFinger_ = -1;  // the finger that drives the pointer, or -1
    Vec2 rawStick_;           // the left stick as the controller reports it, y up
    std::array<bool, 2> triggerDown_{};
};

}  // namespace engine
