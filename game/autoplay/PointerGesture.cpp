/*
 * Builds press, move and release steps in a queue that PlayNext hands to the engine's input one
 * call at a time.
 */
#include "game/autoplay/PointerGesture.h"

using Type = engine::InputEvent::Type;

void PointerGesture::Add(Type type, engine::Vec2 at) {
    // A gesture added while another is playing is appended, so the earlier one still gets its
    // release.
    if (!playing()) {
        steps_.clear();
        next_ = 0;
    }
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    steps_.push_back(e);
}

void PointerGesture::Tap(engine::Vec2 at) {
    Add(Type::PointerDown, at);
    Add(Type::PointerUp, at);
}

void PointerGesture::Aim(engine::Vec2 at) {
    Add(Type::PointerDown, at);
    Add(Type::PointerMove, at);
    Add(Type::PointerUp, at);
}

bool PointerGesture::PlayNext() {
    if (!playing()) return false;
    engine::Input::Queue(steps_[next_++]);
    return true;
}
