/*
 * Turns a screen size into the root frame that the canvas hands to the layout below it. UISystem
 * has the canvas registered from OnEnable to OnDisable.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float byWidth = std::log2(screen.x / reference.x), byHeight = std::log2(screen.y / reference.y);
    // Blending the logarithms treats doubling and halving as equal and opposite: ratios of 2 and
    // 0.5 at match 0.5 average 1 and -1 to 0, a factor of 1.
    return std::exp2(Lerp(byWidth, byHeight, Clamp01(match)));
}

void Canvas::OnCreate() { RequireUIRect(*this); }

void Canvas::OnEnable() { UISystem::Get().Register(this); }

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Instance()) ui->Unregister(this);
}

const UILayoutFrame& Canvas::RootFrame(Vec2 screen) {
    float scale = ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
    Box2 box{{0, 0}, screen};
    // The version rises only when size, scale or owner differ, so a repeated call with the same
    // screen leaves it alone.
    if (root_.layout != box || root_.canvasScale != scale || root_.canvas != this) {
        root_.layout = box;
        root_.canvasScale = scale;
        root_.canvas = this;
        root_.toScreen = {};
        root_.id = instanceId();
        ++root_.version;
    }
    return root_;
}

void Canvas::RegisterType() {
    Reflect<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
}

}  // namespace engine
