// Input: the pointer, touch and game controller state of the current frame, read by game code
// through static calls (engine::Input::GetMouseButtonDown(0)). Positions are screen pixels,
// origin at the bottom-left. The mouse stands for the first finger; touches come with finger
// ids and phases; a game controller gives its left stick and buttons (one controller: the
// last one used).
// The state is filled at the start of each frame from the queued platform events.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game reacts to; the platform maps its own codes onto these.
enum class Key : uint8_t { Back, Fullscreen, Pause, DebugToggle, Count };

// A controller's buttons by position (south face button is A); the triggers count as buttons
// once pulled past half way.
enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Start,
    Back,
    Count
};

struct InputEvent {
    enum class Type : uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadStick,      // position: the left stick, each axis in [-1, 1], y up, dead zone applied
        GamepadConnected,  // fingerId: how many controllers are attached now
    };
    Type type = Type::PointerMove;
    int fingerId = 0;  // touches only
    int button = 0;    // pointer events: 0 left (the finger), 1 right, 2 middle
    Vec2 position;     // pixels, origin bottom-left
    Key key = Key::Back;
    GamepadButton gamepadButton = GamepadButton::A;
};

class Input {
public:
    static constexpr int kMouseButtonCount = 3;

    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static int touchCount();
    static const Touch& GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);

    static bool gamepadConnected();
    // The left stick, (0, 0) at rest; length at most 1.
    static Vec2 gamepadStick();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);  // went down this frame
    static bool GetGamepadButtonUp(GamepadButton button);    // went up this frame

    // Size of the screen in pixels (a window's portrait safe area; headless: 1080x1920 unless set).
    static Vec2 screenSize();
    static void SetScreenSize(Vec2 pixels);

    // Platform sources and tests queue events; the frame loop applies them at its start.
    static void Queue(const InputEvent& e);
    // Applies the queued events as this frame's state (called by the input system).
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
