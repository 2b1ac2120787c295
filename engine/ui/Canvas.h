// Canvas: the root of a screen UI. Its rectangle is the whole screen (in a window, the
// window's portrait safe area, so a landscape window never cuts a screen off); its scaler turns
// reference units (pixels of a 1080x1920 reference screen) into screen pixels by matching the
// width: scale factor = screen width / 1080. Canvases are drawn in ascending sortOrder (later
// on top, and hit first). A canvas below another canvas is laid out as part of it.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas final : public Component {
public:
    static void RegisterType();
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    Vec2 referenceResolution = kReferenceResolution;
    // 0 matches the width (the default), 1 the height; between, a geometric blend of the two.
    float matchWidthOrHeight = 0;
    // Order among root canvases; ties keep the order the canvases were enabled in.
    int sortOrder = 0;

    // Screen pixels per reference unit for a screen size.
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
    // As of the last layout pass.
    float scaleFactor() const { return root_.canvasScale; }
    Vec2 screenSize() const { return root_.layout.size(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    // The frame the canvas hands its children for a screen size (bumps the version on change).
    const UILayoutFrame& RootFrame(Vec2 screen);

    UILayoutFrame root_;
    uint64_t enableOrder_ = 0;
};

}  // namespace engine
