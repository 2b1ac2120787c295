/*
 * Draws the aim preview as a line in local space, rebuilt each late update while the player is
 * alive and aiming, and hidden otherwise. The late update gathers direction, muzzle and ammunition
 * state; the arc builder turns them into points, rotation and colour. Creation must run first,
 * because it finds the line and stores its normal colour.
 */
#include "game/player/guns/ProjectileArc.h"

#include <cmath>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/effects/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/player/PlayerController.h"
#include "game/player/guns/ProjectileMath.h"
#include "game/player/input/InputManager.h"

void ProjectileArc::RegisterType() {
    engine::Reflect<ProjectileArc>("ProjectileArc")
        .Field("iterations", &ProjectileArc::iterations)
        .Field("errorColor", &ProjectileArc::errorColor)
        .Field("previewDistance", &ProjectileArc::previewDistance);
}

void ProjectileArc::OnCreate() {
    lineRenderer = Get<engine::LineRenderer>();
    if (!lineRenderer) return;
    // Points are relative to this object, so moving and turning the transform carries the whole
    // line.
    lineRenderer->useWorldSpace = false;
    initialColor = lineRenderer->startColor;
    lineRenderer->SetEnabled(false);
}

void ProjectileArc::UpdateArc(float speed, float distance, float gravity, float angle, const engine::Vec3& direction,
                              bool valid) {
    if (!lineRenderer) return;
    ProjectileMath::ProjectileArcPoints(iterations, speed, distance, gravity, angle, points_);
    local_.clear();
    // Distance goes on local z, the axis LookRotation turns towards the aim, and height on local
    // y.
    for (const engine::Vec2& p : points_) local_.push_back({0, p.y, p.x});
    lineRenderer->SetPositions(local_);
    // A zero direction keeps the previous rotation.
    if (direction.SqrLength() > 0) {
        // Straight up or down has no vertical plane of its own; the camera's axis then serves.
        engine::Vec3 d = direction.Normalized();
        engine::Vec3 up = std::fabs(d.y) > 0.999f ? engine::Vec3{0, 0, -1} : engine::Vec3::Up();
        transform().SetRotation(engine::Quat::LookRotation(d, up));
    }
    engine::Color c = valid ? initialColor : errorColor;
    lineRenderer->startColor = c;
    lineRenderer->endColor = {c.r, c.g, c.b, 0};  // fades out towards the far end
}

// Follows the player's aim: shown from the muzzle along the finger's direction while aiming.
void ProjectileArc::OnLateUpdate() {
    if (!lineRenderer) return;
    PlayerController* player = PlayerController::Instance.Get();
    InputManager* input = InputManager::InstanceOrNull();
    bool aiming = player && !player->dead && input && input->IsAiming() && input->AimingDirection().SqrLength() > 0;
    lineRenderer->SetEnabled(aiming);
    if (!aiming) return;
    engine::Vec2 n = input->AimingDirection().Normalized();
    engine::Vec3 start = PlayerController::MuzzleFrom(player->RotatingArmPivot->transform().position(), n);
    // The muzzle point takes the player's depth, which keeps the line in the plane of play.
    start.z = player->transform().position().z;
    transform().SetPosition(start);
    bool loaded = player->CanShoot();
    // Zero gravity and angle give a straight line: with the defaults, 21 points 6 / 20 = 0.3 units
    // apart.
    UpdateArc(player->ProjectileVelocity, previewDistance, 0, 0, {n.x, n.y, 0}, loaded);
}
