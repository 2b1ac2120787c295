// CharacterController: the body shared by the player and the enemies: a rigid body with a
// capsule, an animated body, an arm pivot that rotates to aim, a gun (or a knife), a muzzle
// marker and hit and blood effects. Fires pooled projectiles, dies with a blood splash and
// comes back to life; answers the aiming and headshot queries.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/StateBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Templates.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Camera;
class CapsuleCollider;
class Ragdoll;
class RenderComponent;
class RigidBody;
class SceneObject;
}  // namespace engine
namespace Guns {
class GunBase;
}
class ArmAimBehaviour;
class CharacterMateriaBehaviour;
class ProjectileController;

// Who a character is dressed as.
enum class CharacterType : int32_t { Player = 0, Enemy = 1 };

template <>
struct engine::EnumNames<CharacterType> {
    static constexpr engine::EnumName<CharacterType> values[] = {{CharacterType::Player, "Player"},
                                                                 {CharacterType::Enemy, "Enemy"}};
};

// A marker that the character animator's death states carry; it has no behaviour of its own.
class DeathAnimationAnimationComponent : public engine::StateBehaviour {};

class CharacterController : public engine::Component {
public:
    float ProjectileVelocity = 5;  // world units per second
    float armAngleOffset = 225;    // degrees added to an aiming angle for the pivot's z rotation
    // Fraction of the capsule's half height above its centre where headshots begin.
    float headshotHeightThreshold = 0.5f;
    engine::Ref<engine::SceneObject> Body;              // the animated body model (required)
    engine::Ref<engine::SceneObject> RotatingArmPivot;  // rotated to aim; also the point aimed from (required)
    engine::Ref<engine::SceneObject> AimPoint;          // the muzzle marker
    engine::TemplateRef hitParticle;
    engine::TemplateRef bloodParticle;
    engine::Ref<engine::RigidBody> _rigidbody;       // the body's physics (required)
    engine::Ref<engine::CapsuleCollider> _collider;  // empty at creation: the capsule on this object
    engine::Ref<engine::RigidBody> rb;               // filled at creation: the body on this object
    bool _onPlatform = false;
    engine::Ref<CharacterMateriaBehaviour> cmb;  // filled at creation: the dresser on Body
    engine::Ref<engine::Ragdoll> ragdoll;        // filled at creation: the first one below
    engine::Ref<engine::Animator> CharAnimator;  // filled at creation: the animator on Body
    engine::Ref<Guns::GunBase> gunController;    // filled at creation: the first gun below
    engine::Ref<engine::RenderComponent> CharacterRenderer;  // filled at creation: the first renderer under Body
    engine::Ref<ArmAimBehaviour> aimArm;                     // filled at creation: the gun arm under Body
    bool dead = false;
    static inline engine::Slot<> Died;  // raised at the start of every character's death
    engine::Ref<engine::Camera> mainCam;

    static void RegisterType();

    engine::Camera* MainCam();
    // Any part of the drawn body (arms and a held gun included) is inside the main camera's view.
    bool IsRendered();
    engine::Vec3 WorldCapsuleCenter() const;
    engine::Vec3 CurrentVelocity() const;
    float HeadshotHeight() const;
    bool IsGrounded() const { return _onPlatform; }
    Guns::GunBase* GunController() const { return gunController.Get(); }

    // A pooled projectile on the layer named layerNameToSet, or nullptr without a pool or copy.
    virtual ProjectileController* ProjectileShoot(const engine::Vec3& startingPoint, const engine::Vec3& startingDir,
                                                  float vel, std::string_view layerNameToSet);
    virtual void Die(std::optional<engine::Vec3> contactPoint = std::nullopt);
    virtual void Resurrect();
    void SetGunReady(bool val);
    // The ragdoll holds the body still (true) or lets it live (false).
    void SetRagdollFrozen(bool val);
    // The ragdoll's physics takes the body, alive (thrown by an explosion).
    void SetRagdollActive();
    // A shot's kick: the body's recoil clip and the gun arm thrown up.
    void ShotKick();
    // Pushes the dead body at a world point (a shot): N*s on the bone nearest to it, and the
    // whole body a little along with it.
    void ThrowBody(const engine::Vec3& impulse, const engine::Vec3& at);
    // Throws the body away from an explosion at `barrelPosition`, a little upwards, at `speed`
    // (world units per second).
    void PushAwayFrom(const engine::Vec3& barrelPosition, float speed);

    void OnCreate() override;
    void OnDestroy() override;

protected:
    // The body drops as a dead ragdoll, carrying the capsule's velocity, onto whatever is below.
    void FallAsRagdoll();
    void SpawnAt(const engine::TemplateRef& effect, const engine::Vec3& position, const engine::Quat& rotation) const;

private:
    std::vector<engine::RenderComponent*> drawnParts_;  // IsRendered's list, kept: asked every frame
};
