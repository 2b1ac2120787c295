// Selectable: the base of the UI controls (Button, Toggle, Slider). It owns what they share:
// the interactable switch and the colour transition of a target graphic between normal,
// highlighted (the mouse over it), pressed and disabled colours. The event system calls the
// pointer hooks; the control on the touched element, or the nearest one above it, gets them.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class UIRect;

class Selectable : public Component {
public:
    static void RegisterType();
    enum class State : uint8_t { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f;  // real seconds
    };

    bool interactable = true;
    // The graphic whose colour the transition multiplies; empty: the graphic on this object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // interactable, and no group above forbids it (as of the last UI pass).
    bool IsInteractable() const { return interactable && groupsAllow_ && isActiveAndEnabled(); }
    State state() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class UISystem;

    // Pointer hooks, in screen pixels. OnClick follows a press and a release on this control
    // without a drag in between.
    virtual void OnPointerDown(Vec2 /*position*/) {}
    virtual void OnPointerUp(Vec2 /*position*/) {}
    virtual void OnClick() {}
    virtual void OnDrag(Vec2 /*position*/) {}
    // True for controls that follow a drag (a slider): a drag then does not cancel the press.
    virtual bool FollowsDrag() const { return false; }
    // Each UI pass, after the control's rect was laid out and before its children are: keeps
    // what the control shows in step with its value.
    virtual void OnUIPass(UIRect& /*self*/) {}

    Graphic* Target() const;

private:
    void UpdateTransition(float realDelta);
    const Color& StateColor(State s) const;

    bool groupsAllow_ = true;
    bool pressed_ = false;        // a pointer went down on it and is still down
    bool pointerInside_ = false;  // ...and is over it now
    bool hovered_ = false;        // the mouse is over it
    bool snapColor_ = true;       // jump to the state's colour (on enable) instead of fading
    State shownState_ = State::Normal;
    Color fadeFrom_ = Color::White();
    float fadeTime_ = 0;
};

}  // namespace engine
