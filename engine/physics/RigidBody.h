// RigidBody: puts its object (and the colliders on it and below it, down to the next body)
// under physics. Dynamic bodies are moved by the simulation and their pose is written to the
// Transform after every step; kinematic bodies are moved by hand (Transform changes are
// teleports, MovePosition/MoveRotation are moves with a velocity that pushes what they meet).
// Setting the Transform of any body by hand teleports it before the next step.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode {
    Force,           // N, applied over the next step, mass-dependent
    Acceleration,    // units/s^2 over the next step, mass-independent
    Impulse,         // N*s, at once, mass-dependent
    VelocityChange,  // units/s, at once, mass-independent
};

class RigidBody : public Component {
public:
    static void RegisterType();
    enum Constraint : uint32_t {
        None = 0,
        FreezePositionX = 1u << 0,
        FreezePositionY = 1u << 1,
        FreezePositionZ = 1u << 2,
        FreezeRotationX = 1u << 3,
        FreezeRotationY = 1u << 4,
        FreezeRotationZ = 1u << 5,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };

    ~RigidBody() override;

    // kg, > 0, default 1.
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Default false.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Default true.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // Linear damping per second: v *= max(0, 1 - drag * dt) each step. >= 0, default 0.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    // Angular damping per second, same form. >= 0, default 0.05.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Bits of Constraint; characters use FreezePositionZ | FreezeRotation. Default None.
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints);

    // World units per second.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    // Radians per second, world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // At a world position: adds the torque of the off-centre push.
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // Torque in N*m (Force), rad/s^2 (Acceleration), N*m*s (Impulse), rad/s (VelocityChange).
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Kinematic bodies: move to the pose during the next step (with the velocity that takes
    // it there), then write it to the Transform. Dynamic bodies: a teleport.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // The body's pose as the simulation has it (the Transform's when not simulated yet).
    Vec3 position() const;
    Quat rotation() const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class BulletWorld;

    int32_t handle_ = -1;  // record in the physics world
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    uint32_t constraints_ = None;
    bool isKinematic_ = false;
    bool useGravity_ = true;
};

}  // namespace engine
