/*
 * Keeps one process-wide input state that the static getters read and that changes mainly once a
 * frame. Queue only stores events; BeginFrame clears last frame's edges, ages the touches, then
 * applies the queue in arrival order, handing touch and gamepad button events to the helpers here.
 * Code that reads input therefore sees the same answers for the whole frame, and an event queued
 * after BeginFrame waits for the next one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace engine {
namespace {

constexpr Vec2 kDefaultScreen{1080, 1920};

// Held flags last until a release, while down and up flags are edges that live for one frame.
// Touches stay in the order they began.
struct InputState {
    Vec2 mouse;
    std::array<bool, Input::kMouseButtonCount> held{}, down{}, up{};
    std::vector<Touch> touches;
    std::array<bool, size_t(Key::Count)> keyHeld{}, keyDown{};
    std::array<bool, size_t(GamepadButton::Count)> padHeld{}, padDown{}, padUp{};
    Vec2 stick;
    int gamepads = 0;
    bool multiTouch = true;
    Vec2 screen = kDefaultScreen;
    std::vector<InputEvent> queue;

    InputState() {
        // Clearing a vector keeps its capacity, so frames with up to 10 touches and 64 events
        // allocate nothing.
        touches.reserve(10);
        queue.reserve(64);
    }
};

// Built on first use, so a call made during static initialisation still finds a constructed state.
InputState& S() {
    static InputState s;
    return s;
}

// The pointer aims into the touches vector, so adding or erasing a touch can invalidate it.
Touch* FindTouch(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void ApplyTouch(const InputEvent& e) {
    InputState& s = S();
    Touch* t = FindTouch(e.fingerId);
    switch (e.type) {
        case InputEvent::Type::TouchDown:
            // With multi-touch off a second finger is dropped here, and its later moves and
            // release find no entry and do nothing. A finger lifted this frame still occupies the
            // list until the next BeginFrame.
            if (!s.multiTouch && !s.touches.empty() && !t) return;
            if (!t) {
                s.touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            } else {
                *t = {e.fingerId, e.position, {}, TouchPhase::Began};
            }
            break;
        case InputEvent::Type::TouchMove:
            if (!t) return;
            // Deltas add up over a frame's events and must be taken before the position is
            // overwritten: x going 10, 14, 20 gives 4 + 6 = 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A finger that lands and moves within one frame still reads as Began, so its start
            // isn't missed.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            break;
        case InputEvent::Type::TouchUp:
            if (!t) return;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            break;
        default: break;
    }
}

void ApplyGamepadButton(const InputEvent& e) {
    InputState& s = S();
    if (e.gamepadButton >= GamepadButton::Count) return;
    size_t b = size_t(e.gamepadButton);
    if (e.type == InputEvent::Type::GamepadButtonDown) {
        // The edge is tested before the held flag changes, so a repeated press without a release
        // gives no second down.
        if (!s.padHeld[b]) s.padDown[b] = true;
        s.padHeld[b] = true;
    } else {
        if (s.padHeld[b]) s.padUp[b] = true;
        s.padHeld[b] = false;
    }
}

}  // namespace

Vec2 Input::mousePosition() { return S().mouse; }

// The range test comes first, so an unknown button reads as false instead of indexing outside the
// array.
bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtonCount && S().held[size_t(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtonCount && S().down[size_t(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtonCount && S().up[size_t(b)]; }

int Input::touchCount() { return int(S().touches.size()); }

// The reference is good only until the next BeginFrame or Reset, which may erase or shift entries.
const Touch& Input::GetTouch(int index) {
    assert(index >= 0 && index < touchCount() && "touch index out of range");
    return S().touches[size_t(index)];
}

bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { S().multiTouch = on; }
bool Input::GetKeyDown(Key key) { return S().keyDown[size_t(key)]; }
bool Input::GetKey(Key key) { return S().keyHeld[size_t(key)]; }
bool Input::gamepadConnected() { return S().gamepads > 0; }
Vec2 Input::gamepadStick() { return S().stick; }
bool Input::GetGamepadButton(GamepadButton b) { return b < GamepadButton::Count && S().padHeld[size_t(b)]; }
bool Input::GetGamepadButtonDown(GamepadButton b) { return b < GamepadButton::Count && S().padDown[size_t(b)]; }
bool Input::GetGamepadButtonUp(GamepadButton b) { return b < GamepadButton::Count && S().padUp[size_t(b)]; }
Vec2 Input::screenSize() { return S().screen; }
void Input::SetScreenSize(Vec2 pixels) { S().screen = pixels; }

void Input::Queue(const InputEvent& e) { S().queue.push_back(e); }

void Input::BeginFrame() {
    InputState& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);
    // Touches that ended last frame are gone; the rest stand still unless an event moves them.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Must precede the queue, so that this frame's moves can replace Stationary and add to a zero
    // delta.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const InputEvent& e : s.queue) {
        // Out-of-range buttons fold onto the nearest valid one: 7 becomes 2, -1 becomes 0.
        size_t b = size_t(std::clamp(e.button, 0, kMouseButtonCount - 1));
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                s.mouse = e.position;
                // A press and release queued in the same frame set both down and up and leave held
                // false, so a quick click is still seen.
                if (!s.held[b]) s.down[b] = true;
                s.held[b] = true;
                break;
            case InputEvent::Type::PointerMove: s.mouse = e.position; break;
            case InputEvent::Type::PointerUp:
                s.mouse = e.position;
                if (s.held[b]) s.up[b] = true;
                s.held[b] = false;
                break;
            case InputEvent::Type::KeyDown:
                if (!s.keyHeld[size_t(e.key)]) s.keyDown[size_t(e.key)] = true;
                s.keyHeld[size_t(e.key)] = true;
                break;
            case InputEvent::Type::KeyUp: s.keyHeld[size_t(e.key)] = false; break;
            case InputEvent::Type::GamepadButtonDown:
            case InputEvent::Type::GamepadButtonUp: ApplyGamepadButton(e); break;
            case InputEvent::Type::GamepadStick:
                // Only longer vectors are scaled: (1, 1) becomes about (0.71, 0.71), while (0.3,
                // 0.4) keeps its length of 0.5.
                s.stick = e.position.Length() > 1 ? e.position.Normalized() : e.position;
                break;
            case InputEvent::Type::GamepadConnected:
                s.gamepads = std::max(e.fingerId, 0);
                if (s.gamepads == 0) {
                    // Losing the last controller releases its buttons: each held one reports an up
                    // edge, which has to be recorded before the held flags are wiped.
                    for (size_t i = 0; i < s.padHeld.size(); ++i)
                        if (s.padHeld[i]) s.padUp[i] = true;
                    s.padHeld.fill(false);
                    s.stick = {};
                }
                break;
            default: ApplyTouch(e); break;
        }
    }
    s.queue.clear();
}

// Drops pending events and held state without reporting any up edges; the screen size and
// multi-touch setting survive.
void Input::Reset() {
    InputState& s = S();
    Vec2 screen = s.screen;
    bool multi = s.multiTouch;
    s.mouse = {};
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.padHeld.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);
    s.stick = {};
    s.gamepads = 0;
    s.touches.clear();
    s.queue.clear();
    s.screen = screen;
    s.multiTouch = multi;
}

}  // namespace engine
