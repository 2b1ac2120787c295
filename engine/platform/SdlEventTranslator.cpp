/*
 * Maps one SDL event at a time to queued input events, and hands back a request when the window
 * itself has to act. Translate dispatches on the event type; mouse and finger positions are scaled
 * to drawable pixels, flipped to y up and shifted by the area's origin before they are queued.
 * Finger slots, the finger driving the pointer, the raw stick and the triggers' down flags persist
 * between calls, so one translator must see the events in the order SDL reports them.
 */
#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

// Mouse events come in window units, which differ from pixels on high-density displays. With a
// 400x800 window over an 800x1600 drawable, (100, 200) becomes (200, 1200) before the origin is
// taken off. A zero window size falls back to scale 1 to avoid dividing by zero.
Vec2 MouseToDrawable(int x, int y, const SdlEventTranslator::Metrics& m) {
    float sx = m.windowSize.x > 0 ? m.drawableSize.x / m.windowSize.x : 1.0f;
    float sy = m.windowSize.y > 0 ? m.drawableSize.y / m.windowSize.y : 1.0f;
    return Vec2{float(x) * sx, (m.windowSize.y - float(y)) * sy} - m.areaOrigin;
}

// SDL gives finger positions as fractions of the window, so the window size is not needed: (0.25,
// 0.25) on 800x1600 is (200, 1200). A touch left of the area comes out with a negative x; nothing
// is clamped.
Vec2 TouchToDrawable(float x, float y, const SdlEventTranslator::Metrics& m) {
    return Vec2{x * m.drawableSize.x, (1.0f - y) * m.drawableSize.y} - m.areaOrigin;
}

// SDL numbers the middle button before the right one, here it is the reverse. Side buttons give
// -1, which Translate drops.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// On false `out` is left unset, so the caller must test the result before reading it.
bool MapKey(SDL_Keycode code, Key& out) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out = Key::Back;
            return true;
        case SDLK_F11:
            out = Key::Fullscreen;
            return true;
        case SDLK_PAUSE:
            out = Key::Pause;
            return true;
        case SDLK_F1:
            out = Key::DebugToggle;
            return true;
        default:
            return false;
    }
}

// Triggers are missing here because SDL reports them as axes; see TranslateControllerAxis. Buttons
// without a case, such as the stick clicks, answer false and queue nothing.
bool MapControllerButton(uint8_t sdlButton, GamepadButton& out) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DpadRight;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        default:
            return false;
    }
}

void QueueGamepadButton(GamepadButton button, bool down) {
    InputEvent e;
    e.type = down ? Type::GamepadButtonDown : Type::GamepadButtonUp;
    e.gamepadButton = button;
    Input::Queue(e);
}

// SDL axes run from -32768 to 32767, so the lowest value divided by this lands just below -1 and
// needs a clamp.
constexpr float kAxisFullScale = 32767;

void QueuePointer(Type type, int button, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.position = position;
    Input::Queue(e);
}

}  // namespace

// The zeros are mere filler: 0 may be a real SDL finger id, so fingerUsed_ decides whether a slot
// counts.
SdlEventTranslator::SdlEventTranslator() { fingers_.fill(0); }

// A lifted finger's id stays in its slot, hence the check of the used flag beside the id.
int SdlEventTranslator::FingerSlot(int64_t sdlFinger) const {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed_[size_t(i)] && fingers_[size_t(i)] == sdlFinger) return i;
    return -1;
}

// Takes the lowest free slot: with 0 and 1 held, lifting 0 gives the next finger 0 again. Returns
// -1 once all kMaxFingers slots are taken.
int SdlEventTranslator::AddFinger(int64_t sdlFinger) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (!fingerUsed_[size_t(i)]) {
            fingerUsed_[size_t(i)] = true;
            fingers_[size_t(i)] = sdlFinger;
            return i;
        }
    return -1;
}

void SdlEventTranslator::TranslateTouch(const SDL_Event& ev, const Metrics& m) {
    const SDL_TouchFingerEvent& t = ev.tfinger;
    Vec2 pos = TouchToDrawable(t.x, t.y, m);
    int slot = FingerSlot(int64_t(t.fingerId));
    InputEvent e;
    e.position = pos;
    if (ev.type == SDL_FINGERDOWN) {
        // Must be worked out before AddFinger marks a slot as used, or no finger would ever count
        // as the first.
        bool firstDown = true;
        for (bool used : fingerUsed_) firstDown = firstDown && !used;
        // A repeated down for a finger already tracked keeps its slot.
        if (slot < 0) slot = AddFinger(int64_t(t.fingerId));
        if (slot < 0) return;  // more fingers than we track
        e.type = Type::TouchDown;
        e.fingerId = slot;
        Input::Queue(e);
        // The pointer does not pass to another finger: if this one lifts while a second stays
        // down, the pointer rests until all fingers are up and a new one lands.
        if (firstDown && pointerFinger_ < 0) {
            pointerFinger_ = slot;
            QueuePointer(Type::PointerDown, 0, pos);
        }
        return;
    }
    // Moves and lifts of a finger that got no slot, such as an eleventh, end here.
    if (slot < 0) return;
    e.fingerId = slot;
    e.type = ev.type == SDL_FINGERUP ? Type::TouchUp : Type::TouchMove;
    Input::Queue(e);
    if (slot == pointerFinger_) QueuePointer(ev.type == SDL_FINGERUP ? Type::PointerUp : Type::PointerMove, 0, pos);
    // The slot is freed after the lift is queued, and pointerFinger_ is cleared last, since both
    // the touch and the pointer event above still need them.
    if (ev.type == SDL_FINGERUP) {
        fingerUsed_[size_t(slot)] = false;
        if (slot == pointerFinger_) pointerFinger_ = -1;
    }
}

void SdlEventTranslator::TranslateControllerAxis(uint8_t axis, int16_t value) {
    float v = std::max(float(value) / kAxisFullScale, -1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            rawStick_.x = v;
            QueueStick();
            return;
        case SDL_CONTROLLER_AXIS_LEFTY:
            rawStick_.y = -v;  // SDL's y grows downwards
            QueueStick();
            return;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            bool left = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
            bool& down = triggerDown_[left ? 0 : 1];
            // Two thresholds keep a trigger held near half way from flickering: 0.6 presses it,
            // 0.4 then still counts as down, and 0.3 releases it. Going back up, 0.4 is not enough
            // to press it again.
            bool now = down ? v > kTriggerReleased : v > kTriggerPulled;
            // An event goes out on a change of state alone, though the axis reports many values
            // along the way.
            if (now != down) QueueGamepadButton(left ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger, now);
            down = now;
            return;
        }
        default:
            return;
    }
}

// A radial dead zone, the travel beyond it stretched back to [0, 1].
void SdlEventTranslator::QueueStick() const {
    // A stick pushed diagonally can reach past length 1, so the length is capped before the
    // stretch. A raw length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 in the same direction. Inside the
    // dead zone the event is still queued, with its position untouched, so that the stick's return
    // to rest is reported.
    float length = std::min(rawStick_.Length(), 1.0f);
    InputEvent e;
    e.type = Type::GamepadStick;
    if (length > kStickDeadZone)
        e.position = rawStick_.Normalized() * ((length - kStickDeadZone) / (1 - kStickDeadZone));
    Input::Queue(e);
}

SdlEventTranslator::Request SdlEventTranslator::WindowRequest(uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_CLOSE:
            return Request::Quit;
        // SDL can send both for a single resize; the second request just reads the same sizes
        // again.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            return Request::Resized;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            return Request::Pause;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            return Request::Resume;
#ifdef __EMSCRIPTEN__
        // A page whose tab goes to the background is hidden, not minimised.
        case SDL_WINDOWEVENT_HIDDEN:
            return Request::Pause;
        case SDL_WINDOWEVENT_SHOWN:
            return Request::Resume;
#endif
        default:
            return Request::None;
    }
}

SdlEventTranslator::Request SdlEventTranslator::Translate(const SDL_Event& ev, const Metrics& m) {
    switch (ev.type) {
        case SDL_QUIT:
            return Request::Quit;
        case SDL_WINDOWEVENT:
            return WindowRequest(ev.window.event);
        case SDL_APP_WILLENTERBACKGROUND:
            return Request::Pause;
        case SDL_APP_DIDENTERFOREGROUND:
            return Request::Resume;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return Request::None;
            // Moves carry button 0 whichever buttons are held.
            QueuePointer(Type::PointerMove, 0, MouseToDrawable(ev.motion.x, ev.motion.y, m));
            return Request::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ButtonIndex(ev.button.button);
            if (ev.button.which == SDL_TOUCH_MOUSEID || button < 0) return Request::None;
            QueuePointer(ev.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp, button,
                         MouseToDrawable(ev.button.x, ev.button.y, m));
            return Request::None;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TranslateTouch(ev, m);
            return Request::None;
        case SDL_CONTROLLERAXISMOTION:
            TranslateControllerAxis(ev.caxis.axis, ev.caxis.value);
            return Request::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Has no value until MapControllerButton succeeds, so it is read on that branch alone.
            GamepadButton button;
            if (MapControllerButton(ev.cbutton.button, button))
                QueueGamepadButton(button, ev.type == SDL_CONTROLLERBUTTONDOWN);
            return Request::None;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key;
            // Auto-repeat is dropped, so a held key gives one KeyDown, and holding F11 does not
            // keep switching the window back and forth.
            if (ev.key.repeat || !MapKey(ev.key.keysym.sym, key)) return Request::None;
            InputEvent e;
            e.type = ev.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
            e.key = key;
            Input::Queue(e);
            // Fullscreen is both queued as a key and requested from the window. The request comes
            // on the press alone; one on the release too would undo the switch.
            return key == Key::Fullscreen && ev.type == SDL_KEYDOWN ? Request::ToggleFullscreen : Request::None;
        }
        default:
            return Request::None;
    }
}

}  // namespace engine
