// UIRect: the rectangle of a screen UI element, placed relative to its parent's rectangle by
// anchors, pivot, anchored position and size delta (in reference units: pixels of the
// 1080-wide reference screen; the canvas scales them to the real screen). Its scale is the
// object's Transform local scale (x, y), about the pivot, and it applies to the children too
// (pulses, pops, tweens on the transform's scale all work on UI).
//
// The fields are plain data: the data layer, tweens and game code write them directly. The
// layout pass notices a change by comparing them (and the parent's result) with what it last
// laid out, and recomputes only the elements that changed and the children below them.
// Elements never rotate: the UI is drawn as axis-aligned quads.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation/Animatable.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class UIGroup;
class VerticalLayout;
class SceneObject;

// What a parent hands its children in the layout pass.
struct UILayoutFrame {
    Box2 layout;            // the parent's box in screen pixels, before scales below the canvas
    UIAffine toScreen;      // the parent's accumulated scales
    float canvasScale = 1;  // screen pixels per reference unit
    Canvas* canvas = nullptr;
    uint64_t id = 0;       // identifies the parent...
    uint32_t version = 0;  // ...and its result, so a child sees when either changed
};

class UIRect final : public Component, public Animatable {
public:
    static void RegisterType();
    // Fractions of the parent's rectangle (0,0 bottom-left .. 1,1 top-right) that the
    // element's corners follow. Equal min and max pin a point; different ones stretch.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // Point of the element, as a fraction of its size, that anchoredPosition places and that
    // scale is about.
    Vec2 pivot{0.5f, 0.5f};
    // Reference units: the pivot's offset from the anchors' reference point.
    Vec2 anchoredPosition{0, 0};
    // Reference units: the size minus the anchors' span (the size itself when they meet).
    Vec2 sizeDelta{100, 100};

    // The Transform's local scale (x, y).
    Vec2 localScale() const;
    void SetLocalScale(Vec2 scale);

    // --- helpers that set the fields above
    // sizeDelta such that the size becomes `size` (reference units) with the current anchors.
    void SetSize(Vec2 size);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent: anchors 0..1, no offset, no size delta.
    void Stretch();

    // --- results of the last layout pass (valid once IsLaidOut())
    bool IsLaidOut() const { return laidOut_; }
    // Screen pixels, scales included: what is drawn and hit.
    const Box2& screenRect() const { return screen_; }
    // Screen pixels before the scales of this element and its parents.
    const Box2& layoutRect() const { return layout_; }
    const UIAffine& toScreen() const { return toScreen_; }
    // Size in reference units, before scales.
    Vec2 size() const { return layout_.size() / canvasScale_; }
    float canvasScale() const { return canvasScale_; }
    Canvas* canvas() const { return canvas_; }
    bool Contains(Vec2 screenPoint) const { return laidOut_ && screen_.Contains(screenPoint); }
    // Changes whenever the laid-out result changes.
    uint32_t layoutVersion() const { return version_; }
    // How many times the result was recomputed (a diagnostic for the dirty checks).
    uint32_t recomputeCount() const { return recomputes_; }

    // Properties for animation clips: "scaleX", "scaleY", "anchoredX", "anchoredY".
    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& value) const override;

    // The UI components on this object that the UI pass works with (set while they are enabled).
    Graphic* graphic() const { return graphic_; }
    Selectable* selectable() const { return selectable_; }
    UIGroup* group() const { return group_; }
    VerticalLayout* layoutGroup() const { return layoutGroup_; }

    // The UIRect of an object, found quickly (the layout pass asks for every object).
    static UIRect* Of(const SceneObject& object);

    void OnDestroy() override;

private:
    friend class UISystem;
    friend class Graphic;
    friend class Selectable;
    friend class UIGroup;
    friend class VerticalLayout;

    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale;
        bool operator==(const Inputs&) const = default;
    };

    // Recomputes from the parent's frame when anything changed; true when it did.
    bool Layout(const UILayoutFrame& parent);
    // The canvas object's own rectangle: the whole canvas, whatever the fields say.
    void DriveAsCanvas(const UILayoutFrame& root);
    UILayoutFrame frame() const;
    void Store(const Box2& layout, const UIAffine& toScreen, const UILayoutFrame& parent);

    Inputs inputs_{};
    uint64_t parentId_ = 0;
    uint32_t parentVersion_ = 0;
    Box2 layout_, screen_;
    UIAffine toScreen_;
    float canvasScale_ = 1;
    Canvas* canvas_ = nullptr;
    uint32_t version_ = 0;
    uint32_t recomputes_ = 0;
    bool laidOut_ = false;

    uint64_t layoutOwner_ = 0;  // the VerticalLayout that places it, its own size, and the
    Vec2 layoutOwnSize_;        // sides that layout controlled in its last pass
    bool layoutControlled_[2] = {false, false};

    Graphic* graphic_ = nullptr;
    Selectable* selectable_ = nullptr;
    UIGroup* group_ = nullptr;
    VerticalLayout* layoutGroup_ = nullptr;
};

// The UIRect of a component's object, added when missing (UI components need one).
UIRect& RequireUIRect(Component& c);

}  // namespace engine
