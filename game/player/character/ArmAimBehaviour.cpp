/*
 * Each late update takes the pivot's aim direction, tilts it by what is left of the last kick and
 * sets the joint's world rotation from it. Kick only stores a start time; a negative kickStart_
 * means that no kick is running.
 */
#include "game/player/character/ArmAimBehaviour.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace {
constexpr float kMinPlanarLength = 1e-4f;
constexpr float kHalfTurn = 180.0f;
}  // namespace

void ArmAimBehaviour::RegisterType() {
    engine::Reflect<ArmAimBehaviour>("ArmAimBehaviour")
        .Field("pivot", &ArmAimBehaviour::pivot)
        .Required()
        .Field("aimAxis", &ArmAimBehaviour::aimAxis)
        .Field("kickDegrees", &ArmAimBehaviour::kickDegrees)
        .Field("kickSeconds", &ArmAimBehaviour::kickSeconds);
}

engine::Quat ArmAimBehaviour::LimbRotation(const engine::Vec3& aim) {
    if (std::hypot(aim.x, aim.y) < kMinPlanarLength) return engine::Quat::Identity();
    // For an aim of (-1, 0) the angle is 180 degrees, which alone would turn local +y downwards;
    // the half turn about the limb's own x axis brings it up again.
    float angle = std::atan2(aim.y, aim.x) * engine::kRad2Deg;
    engine::Quat along = engine::Quat::AngleAxis(angle, engine::Vec3::Forward());
    // Pointing left the limb is turned over along its length, so what is on top stays on top.
    if (aim.x < 0) along = along * engine::Quat::AngleAxis(kHalfTurn, engine::Vec3::Right());
    return along;
}

float ArmAimBehaviour::KickAngle(float elapsed) const {
    if (elapsed < 0 || elapsed >= kickSeconds || kickSeconds <= 0) return 0;
    // Squaring makes the limb drop fastest at first: 28 degrees over 0.2 s leave 7 after 0.1 s.
    float left = 1 - elapsed / kickSeconds;
    return kickDegrees * left * left;
}

void ArmAimBehaviour::Kick() { kickStart_ = engine::Time::unscaledTime(); }

void ArmAimBehaviour::OnLateUpdate() {
    engine::Vec3 aim = pivot->transform().TransformDirection(aimAxis);
    if (kickStart_ >= 0) {
        // Muzzle-up is counter-clockwise on screen when aiming right, clockwise when aiming left.
        float kick = KickAngle(engine::Time::unscaledTime() - kickStart_);
        if (kick <= 0) kickStart_ = -1;
        aim = engine::Quat::AngleAxis(aim.x < 0 ? -kick : kick, engine::Vec3::Forward()) * aim;
    }
    transform().SetRotation(LimbRotation(aim));
}
