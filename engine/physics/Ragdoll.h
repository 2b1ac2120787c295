// Ragdoll: a physical body over a humanoid joint hierarchy (hips, spine, chest, neck, head,
// upper/lower arms and hands, upper/lower legs), one muscle per bone. Each muscle is a bone
// body (its shape around the bone of the animated model) jointed to its parent muscle's body
// with limits.
//
// Mode (how the bodies relate to the animation):
// - Disabled: no bodies; the model is shown as animated.
// - Active: the bodies are simulated; while Alive, each muscle drives its bone's rotation
//   relative to its parent towards the animated one (muscle weight x muscleStrength is the
//   torque it may use) and the pin pulls the bone towards its animated position (pin weight 1
//   reaches it every step, 0 leaves it free). The mapping weight blends the shown bone pose
//   between animated (0) and physical (1).
// - Kinematic: the bodies follow the animated pose exactly (they push, nothing pushes them).
// State: Alive; Dead (pins off, muscles at deadMuscleWeight fading out, mapping 1: the body falls and
// tumbles, held together by its joints, its limbs reaching for the animated pose only as hard
// as that weight lets them, so an animation can shape a fall without pushing through what the
// body lies on); Frozen (every bone held where it is, shown as held).
//
// Per frame: the animated pose is read from the bone Transforms after the animation phase
// (OnLateUpdate), the shown pose is written there, and the animated pose is put back before
// the next animation phase (OnUpdate), so whatever poses the skeleton (targetAnimator) always
// starts from its own pose. The muscles act at every physics step on the last animated pose.
// Disabling and re-enabling the component rebuilds the bodies at the current pose, so a
// character teleported meanwhile does not drag its body across the level. Bodies never touch
// the character's own RigidBody colliders and raise no trigger or contact callbacks.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/physics/PhysicsStepHook.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class Ragdoll : public Component, private PhysicsStepHook {
public:
    static void RegisterType();
    enum class Mode { Active = 0, Kinematic = 1, Disabled = 2 };
    enum class State { Alive = 0, Dead = 1, Frozen = 2 };
    enum class Shape { Capsule, Box, Sphere };
    enum class Joint { ConeTwist, Hinge };

    struct Muscle {
        Ref<SceneObject> bone;  // the bone of the animated model
        int parent = -1;        // index of the parent muscle (earlier in the list), -1 for the root
        // The bone's shape, in the bone's local space (its scale is not applied).
        Shape shape = Shape::Capsule;
        Vec3 center{};
        int axis = 1;                 // capsule axis / box length axis: 0 x, 1 y, 2 z
        float radius = 0.1f;          // capsule and sphere
        float length = 0.4f;          // capsule tip to tip
        Vec3 size{0.2f, 0.2f, 0.2f};  // box
        float mass = 1.0f;            // kg
        // The joint to the parent bone, at this bone's origin.
        Joint joint = Joint::ConeTwist;
        float swingLimit = 40.0f;                      // degrees either side of the bone axis (cone-twist)
        float twistLimit = 20.0f;                      // degrees about the bone axis (cone-twist)
        Vec3 hingeAxis{1, 0, 0};                       // bone-local (hinge)
        float lowerLimit = -90.0f, upperLimit = 0.0f;  // degrees (hinge)
        // [0, 1], multiplied by the ragdoll's master weights.
        float mappingWeight = 1.0f;
        float muscleWeight = 1.0f;
        float pinWeight = 1.0f;
    };

    Ragdoll();
    ~Ragdoll() override;

    // Ordered parents first. Changing the list while bodies exist takes effect when they are
    // next built (switch to Disabled and back, or disable and enable the component).
    std::vector<Muscle> muscles;
    // Master weights, [0, 1].
    float mappingWeight = 1.0f;
    float muscleWeight = 1.0f;
    float pinWeight = 1.0f;
    // Torque a muscle at weight 1 may apply, N*m.
    float muscleStrength = 150.0f;
    // Muscle weight of a Dead body, [0, 1] (0: limp), easing to 0 over deadMuscleSeconds of
    // simulated time after death (the body goes limp once its dying pose is reached).
    float deadMuscleWeight = 0.0f;
    float deadMuscleSeconds = 1.0f;
    // The component that poses the animated skeleton (an animator); informative here, the
    // pose itself is read from the bone Transforms.
    Ref<Component> targetAnimator;

    Mode mode() const { return mode_; }
    void SetMode(Mode mode);
    State state() const { return state_; }
    void SetState(State state);

    // Pushes one bone (a shot): N*s at the given world point, or at the bone's centre.
    void AddImpulse(int muscle, const Vec3& impulse);
    void AddImpulseAtPosition(int muscle, const Vec3& impulse, const Vec3& worldPoint);
    // Adds a velocity to every bone (the whole body thrown at once), m/s.
    void AddVelocity(const Vec3& velocity);
    // The muscle whose body is nearest to a world point, or -1 when there are no bodies.
    int NearestMuscle(const Vec3& worldPoint) const;
    // Bodies exist (mode Active or Kinematic and the component enabled).
    bool hasBodies() const;
    // Pose of a bone's body (its bone pose as simulated); false when there are no bodies.
    bool PhysicalBonePose(int muscle, Vec3& position, Quat& rotation) const;
    Vec3 BoneVelocity(int muscle) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    struct Bodies;

    void BeforePhysicsStep(float dt) override;
    void AfterPhysicsStep() override {}
    void Attach();
    void Detach();
    void ApplyStateToBodies();
    void CaptureAnimatedPose();
    void WriteShownPose();
    void RestoreAnimatedPose();
    void DriveBones(float dt, float pinScale, float muscleScale);
    void FollowAnimation();
    float EffectiveMapping(size_t i) const;

    std::unique_ptr<Bodies> bodies_;
    Mode mode_ = Mode::Active;
    State state_ = State::Alive;
    bool attached_ = false;
    bool poseCaptured_ = false;
    bool shownPoseWritten_ = false;
    float deadSeconds_ = 0;
};

template <>
struct EnumNames<Ragdoll::Mode> {
    static constexpr EnumName<Ragdoll::Mode> values[] = {{Ragdoll::Mode::Active, "Active"},
                                                         {Ragdoll::Mode::Kinematic, "Kinematic"},
                                                         {Ragdoll::Mode::Disabled, "Disabled"}};
};
template <>
struct EnumNames<Ragdoll::State> {
    static constexpr EnumName<Ragdoll::State> values[] = {
        {Ragdoll::State::Alive, "Alive"}, {Ragdoll::State::Dead, "Dead"}, {Ragdoll::State::Frozen, "Frozen"}};
};
template <>
struct EnumNames<Ragdoll::Shape> {
    static constexpr EnumName<Ragdoll::Shape> values[] = {
        {Ragdoll::Shape::Capsule, "Capsule"}, {Ragdoll::Shape::Box, "Box"}, {Ragdoll::Shape::Sphere, "Sphere"}};
};
template <>
struct EnumNames<Ragdoll::Joint> {
    static constexpr EnumName<Ragdoll::Joint> values[] = {{Ragdoll::Joint::ConeTwist, "ConeTwist"},
                                                          {Ragdoll::Joint::Hinge, "Hinge"}};
};

}  // namespace engine
