/*
 * Places arrows at the screen's edge for enabled markers that are out of view. Each late update
 * projects every marker into the viewport, lets EdgePlacement decide whether and where an arrow is
 * needed, and takes arrows from a pool that grows on demand. Arrows belong to no particular
 * marker: the first ones in the pool are used and the rest are switched off.
 */
#include "game/enemies/OffscreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/core/flow/GameManager.h"
#include "game/enemies/OffscreenIndicatorTarget.h"

void OffscreenIndicator::RegisterType() {
    engine::Reflect<OffscreenIndicator>("OffscreenIndicator")
        .Field("arrow", &OffscreenIndicator::arrow)
        .Required()
        .Field("edgeMargin", &OffscreenIndicator::edgeMargin)
        .Field("arrowSize", &OffscreenIndicator::arrowSize)
        .Field("depth", &OffscreenIndicator::depth);
}

bool OffscreenIndicator::EdgePlacement(const engine::Vec3& viewport, float aspect, float margin, engine::Vec2& at,
                                       float& degrees) {
    // Behind the camera the projection mirrors the point; mirror it back so the arrow still
    // points the way to turn.
    engine::Vec2 d{viewport.x - 0.5f, viewport.y - 0.5f};
    if (viewport.z < 0) d = d * -1.0f;
    // A target exactly in the camera's plane (z of 0) counts as outside, like one behind it.
    bool inside = viewport.z > 0 && std::fabs(d.x) <= 0.5f && std::fabs(d.y) <= 0.5f;
    if (inside) return false;
    engine::Vec2 px{d.x * aspect, d.y};  // in screen heights, so angles are true on screen
    // A target straight behind the camera gives no direction at all, so the arrow falls back to
    // the bottom edge, at -90 degrees.
    if (px.SqrLength() < 1e-12f) px = {0, -1};
    // The margin is a share of the width; times aspect it is in screen heights, so the gap is
    // equally wide on all four sides.
    float halfW = 0.5f * aspect - margin * aspect, halfH = 0.5f - margin * aspect;
    // Scales the direction until it meets the nearer border; 1e9 takes an axis without any offset
    // out of the choice. With viewport (1.5, 0.5, 10), aspect 2 and margin 0.07, px is (2, 0),
    // halfW 0.86 and s 0.43, so the arrow lands at (0.93, 0.5) and points at 0 degrees.
    float s = std::min(std::fabs(px.x) > 0 ? halfW / std::fabs(px.x) : 1e9f, std::fabs(px.y) > 0 ? halfH / std::fabs(px.y) : 1e9f);
    engine::Vec2 edge = px * s;
    at = {0.5f + edge.x / aspect, 0.5f + edge.y};
    degrees = std::atan2(px.y, px.x) * engine::kRad2Deg;
    return true;
}

engine::SceneObject* OffscreenIndicator::ArrowAt(size_t index) {
    // Grows the pool up to the index asked for; null means the template gave no object, and the
    // caller stops placing arrows for this frame.
    while (arrows_.size() <= index) {
        engine::SceneObject* o = arrow.Instantiate(sceneObject());
        if (!o) return nullptr;
        arrows_.push_back(o);
    }
    return arrows_[index].Get();
}

void OffscreenIndicator::OnLateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    GameManager* game = GameManager::InstanceOrNull();
    bool playing = cam && game && game->status == GameManager::Status::Playing;
    // Stays 0 when not playing, so the loop at the end hides every arrow.
    size_t shown = 0;
    if (playing) {
        float aspect = cam->aspect();
        const engine::Transform& view = cam->transform();
        // World height of the view at the arrows' distance: with depth 4 and a 60 degree field of
        // view, 2 * 4 * tan(30) is about 4.62. Positions and sizes are shares of it.
        float height = 2 * depth * std::tan(0.5f * cam->fieldOfView * engine::kDeg2Rad);
        for (const OffscreenIndicatorTarget* target : OffscreenIndicatorTarget::All()) {
            engine::Vec2 at;
            float degrees = 0;
            if (!EdgePlacement(cam->WorldToViewportPoint(target->transform().position()), aspect, edgeMargin, at, degrees))
                continue;
            engine::SceneObject* a = ArrowAt(shown);
            if (!a) break;
            ++shown;
            a->SetActive(true);
            engine::Vec3 pos = view.position() + view.forward() * depth + view.right() * ((at.x - 0.5f) * height * aspect) +
                               view.up() * ((at.y - 0.5f) * height);
            a->transform().SetPosition(pos);
            a->transform().SetRotation(view.rotation() * engine::Quat::Euler({0, 0, degrees}));
            float size = arrowSize * height;
            a->transform().SetLocalScale({size, size, size});
        }
    }
    // Hides arrows left from a busier frame: if three were up and one is needed now, indices 1 and
    // 2 go off.
    for (size_t i = shown; i < arrows_.size(); ++i)
        if (arrows_[i]) arrows_[i]->SetActive(false);
}
