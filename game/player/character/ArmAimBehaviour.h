// ArmAimBehaviour: turns its joint (the upper arm that holds the gun) so the limb points where
// the character's arm pivot aims, after all per-frame updates. The limb lies along the joint's
// local +x axis; the arm stays in the screen plane (world x-y) and keeps the gun's top up, so
// a character aiming left holds its gun the right way round whichever way its body faces.
// A shot kicks the limb muzzle-up for a moment (real time, so slow motion does not hold it up).
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class ArmAimBehaviour : public engine::Component {
public:
    engine::Ref<engine::SceneObject> pivot;  // the character's arm pivot (editor-set, required)
    // The direction, in the pivot's own space, that points along the aim (the muzzle side of
    // the pivot: for an arm angle offset of 225 degrees it is (-1, 1, 0)).
    engine::Vec3 aimAxis{-1, 1, 0};
    float kickDegrees = 28.0f;  // how far a shot throws the limb up
    float kickSeconds = 0.2f;   // how long it takes to come back

    static void RegisterType();

    // The world rotation that lays a limb along `aim` (only its x-y part counts); identity for
    // an aim with no x-y part.
    static engine::Quat LimbRotation(const engine::Vec3& aim);
    // The angle, degrees, by which a kick `elapsed` seconds old still lifts the limb.
    float KickAngle(float elapsed) const;

    void Kick();
    void OnLateUpdate() override;

private:
    float kickStart_ = -1;
};

