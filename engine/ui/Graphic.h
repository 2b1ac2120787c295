// Graphic: the base of everything the UI draws (UIImage, TextureImage, Text). One graphic per
// object; it is drawn in its UIRect, after its parents and before its children (children are
// on top), and when touchable it is what the pointer hits.
#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/Animatable.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class UIRect;

class Graphic : public Component, public Animatable {
public:
    static void RegisterType();
    // Multiplies the picture; alpha also fades it. Group alphas above multiply it further.
    Color color = Color::White();
    // Whether the pointer hits it (and so whether it blocks what lies below).
    bool touchable = true;

    UIRect* rect() const;

    // Properties for animation clips: "alpha", "r", "g", "b" (of color).
    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& value) const override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The colour multiplier a selectable's transition last set (white when none drives it).
    const Color& tint() const { return tint_; }

protected:
    friend class UISystem;
    friend class Selectable;
    friend class Toggle;

    // Appends this graphic's quads for the rectangle; groupAlpha is the product of the
    // group alphas above. Nothing is appended when the result is invisible.
    virtual void AppendQuads(std::vector<UIQuad>& out, const UIRect& rect, float groupAlpha) = 0;
    // color x tint with the visibility and group alpha folded in.
    Color DrawColor(float groupAlpha) const {
        Color c = color * tint_;
        c.a *= shown_ * groupAlpha;
        return c;
    }

    Color tint_ = Color::White();
    float shown_ = 1;  // 0 hides it without disabling it (a toggle's check mark when off)
};

}  // namespace engine
