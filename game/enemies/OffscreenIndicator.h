// OffscreenIndicator: during play, an arrow at the screen's edge for each enemy marker outside
// the view, on the line from the screen's centre to the enemy and pointing at it. The arrows
// are world objects just in front of the camera (screen UI does not rotate), sized as a
// fraction of the screen's height whatever the camera's distance.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Templates.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class OffscreenIndicator : public engine::Component {
public:
    engine::TemplateRef arrow;  // an arrow pointing along its local +x (required)
    float edgeMargin = 0.07f;   // fraction of the screen's width kept between arrow and edge
    float arrowSize = 0.05f;    // fraction of the screen's height
    float depth = 4;            // world units in front of the camera

    static void RegisterType();

    // Where the arrow for a target at `viewport` (x, y in 0..1, z its depth along the camera's
    // forward) goes, in viewport fractions, and the screen angle in degrees it points at; false
    // when the target is on screen. `aspect` is the screen's width over its height.
    static bool EdgePlacement(const engine::Vec3& viewport, float aspect, float margin, engine::Vec2& at, float& degrees);

    void OnLateUpdate() override;

private:
    engine::SceneObject* ArrowAt(size_t index);

    std::vector<engine::Ref<engine::SceneObject>> arrows_;
};
