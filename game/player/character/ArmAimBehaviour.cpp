/*
 * Each late update turns the pivot's aim axis into a world direction, and LimbRotation turns that
 * into the joint's world rotation, replacing whatever the joint had before. No state is carried
 * between frames.
 */
#include "game/player/character/ArmAimBehaviour.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace {
constexpr float kMinPlanarLength = 1e-4f;
constexpr float kHalfTurn = 180.0f;
}  // namespace

void ArmAimBehaviour::RegisterType() {
    engine::Reflect<ArmAimBehaviour>("ArmAimBehaviour")
        .Field("pivot", &ArmAimBehaviour::pivot)
        .Required()
        .Field("aimAxis", &ArmAimBehaviour::aimAxis);
}

engine::Quat ArmAimBehaviour::LimbRotation(const engine::Vec3& aim) {
    // With almost no x-y length the angle would be noise, so aiming straight along z gives the
    // identity.
    if (std::hypot(aim.x, aim.y) < kMinPlanarLength) return engine::Quat::Identity();
    float angle = std::atan2(aim.y, aim.x) * engine::kRad2Deg;
    // For an aim of (-1, 1, 0) the angle is 135 degrees, which leaves the limb's local +y pointing
    // down and left. The half turn below is multiplied on the right, so it acts about the limb's
    // own x axis: +y flips to up and right while the limb's direction stays the same.
    engine::Quat along = engine::Quat::AngleAxis(angle, engine::Vec3::Forward());
    // Pointing left the limb is turned over along its length, so what is on top stays on top.
    if (aim.x < 0) along = along * engine::Quat::AngleAxis(kHalfTurn, engine::Vec3::Right());
    return along;
}

void ArmAimBehaviour::OnLateUpdate() {
    transform().SetRotation(LimbRotation(pivot->transform().TransformDirection(aimAxis)));
}
