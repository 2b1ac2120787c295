/*
 * Simulates a character's bones as Bullet bodies linked by joints, steers them towards the
 * animated pose and blends the result back into the bone transforms. Attach builds the bodies or
 * reuses them and puts them into the world; Detach takes them out but keeps them. In a frame,
 * OnUpdate first puts the animated pose back, then OnLateUpdate captures the new one and writes
 * the blend over it. Physics steps use the last captured pose as their target. Mode and state
 * together decide whether the bodies are held or dynamic, and how strongly they are driven.
 */
#include "engine/physics/Ragdoll.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Pin weight w closes the fraction 1 - (1 - w)^(dt / kPinReference) of the gap each step, so
// a pin pulls alike at any step length.
constexpr float kPinReference = 0.02f;
// Bullet damping is the share of velocity lost per second: at 0.85 a free spin keeps 15% after one
// second, at 0.05 a linear motion keeps 95%.
constexpr float kLinearDamping = 0.05f;
constexpr float kAngularDamping = 0.85f;
// A body can fall asleep only while it stays below both speeds (units/s and rad/s). They lie above
// Bullet's defaults of 0.8 and 1, so a settling ragdoll comes to rest sooner.
constexpr float kSleepLinear = 1.6f;
constexpr float kSleepAngular = 2.5f;
// Bullet treats mass 0 as immovable, so a muscle's mass is raised to at least this.
constexpr float kMinMass = 1e-3f;
// A body lying on the ground grips it rather than sliding off like a sledge.
constexpr float kFriction = 1.0f;
constexpr float kRollingFriction = 0.05f;

// Axis 1 turns x by +90 degrees about z onto y; axis 2 turns it by -90 degrees about y onto z.
// Other values leave the frame on x.
btQuaternion AxisFrame(int axis) {
    // Rotation taking the frame's x axis (the joint's twist axis) onto the bone's axis.
    if (axis == 1) return btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI);
    if (axis == 2) return btQuaternion(btVector3(0, 1, 0), -SIMD_HALF_PI);
    return btQuaternion::getIdentity();
}

btQuaternion HingeFrame(const Vec3& hingeAxis) {
    // Rotation taking the frame's z axis (the hinge axis) onto the given bone-local axis.
    btVector3 z(0, 0, 1), a = ToBt(hingeAxis.Normalized());
    // The cross product gives the rotation axis and the dot product the cosine of the angle. When
    // the two vectors are parallel the cross product vanishes: the same direction needs no turn,
    // the opposite one a half turn about x.
    btVector3 c = z.cross(a);
    float d = z.dot(a);
    if (c.length2() < 1e-8f) return d > 0 ? btQuaternion::getIdentity() : btQuaternion(btVector3(1, 0, 0), SIMD_PI);
    return btQuaternion(c.normalized(), std::acos(Clamp(d, -1.0f, 1.0f)));
}

// Angular velocity (world) that turns `current` into `target` in one second.
btVector3 RotationError(const btQuaternion& target, const btQuaternion& current) {
    btQuaternion e = target * current.inverse();
    // q and -q are the same rotation; a positive w picks the shorter way, so 270 degrees one way
    // becomes 90 degrees the other way.
    if (e.getW() < 0) e = -e;
    // w is the cosine of half the angle and s its sine, which is also the length of (x, y, z).
    // Dividing by s gives the unit axis: 90 degrees about z has z = w = 0.707, and the result is
    // (0, 0, 1.571). Near zero there is no usable axis, hence the early return.
    float s = std::sqrt(std::max(0.0f, 1 - e.getW() * e.getW()));
    if (s < 1e-6f) return btVector3(0, 0, 0);
    float angle = 2 * std::acos(Clamp(e.getW(), -1.0f, 1.0f));
    return btVector3(e.getX(), e.getY(), e.getZ()) * (angle / s);
}

ShapeGeometry MuscleShape(const Ragdoll::Muscle& m) {
    ShapeGeometry g;
    switch (m.shape) {
        case Ragdoll::Shape::Sphere:
            g.kind = ShapeGeometry::Kind::Sphere;
            g.dims.x = m.radius;
            break;
        case Ragdoll::Shape::Box:
            g.kind = ShapeGeometry::Kind::Box;
            g.dims = m.size * 0.5f;
            break;
        case Ragdoll::Shape::Capsule:
        default:
            g.kind = ShapeGeometry::Kind::Capsule;
            g.axis = m.axis;
            g.dims.x = m.radius;
            // length runs from tip to tip, while dims.y is half the straight part: length 0.4 and
            // radius 0.05 give 0.15. A length under two radii gives 0, which leaves a sphere.
            g.dims.y = std::max(0.0f, m.length * 0.5f - m.radius);
            break;
    }
    return g;
}

}  // namespace

// The Bullet side of the ragdoll; bones[i] belongs to muscles[i]. Bones are held by pointer
// because the world keeps the addresses of body and info, which must not move when the vector
// grows. Within a bone, members are destroyed in reverse order: the joint before the body, the
// body before its shape.
struct Ragdoll::Bodies {
    struct Bone {
        ShapeSlot shape;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btTypedConstraint> joint;
        ObjectInfo info;
        btTransform offset = btTransform::getIdentity();  // the body relative to its bone
        btVector3 inertia{0, 0, 0};
        float mass = 1;
        Vec3 animatedPosition{}, animatedLocalPosition{};
        Quat animatedRotation{}, animatedLocalRotation{};
    };
    std::vector<std::unique_ptr<Bone>> bones;
    int32_t ragdollId = -1;
    bool built = false;
};

Ragdoll::Ragdoll() : bodies_(std::make_unique<Bodies>()) {}

// Uses Find so that a ragdoll outliving the physics world does not create a new one just to leave
// it.
Ragdoll::~Ragdoll() {
    if (attached_ && PhysicsWorld::Find()) Detach();
}

// Bodies kept after a Detach do not count; only those now in the world do.
bool Ragdoll::hasBodies() const { return attached_; }

// On a component that is not active the mode is only stored, and OnEnable acts on it later. Attach
// applies the state itself, so the last call matters when the bodies were already in the world, as
// in a change between Kinematic and a dynamic mode.
void Ragdoll::SetMode(Mode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    if (!isActiveAndEnabled()) return;
    if (mode_ == Mode::Disabled) {
        Detach();
        RestoreAnimatedPose();
        return;
    }
    if (!attached_) Attach();
    ApplyStateToBodies();
}

void Ragdoll::SetState(State state) {
    if (state_ == state) return;
    state_ = state;
    // Restarts the fade of the dead muscles, so a ragdoll that dies a second time fades from the
    // start again.
    deadSeconds_ = 0;
    if (attached_) ApplyStateToBodies();
}

void Ragdoll::OnEnable() {
    // The hook is added even in Disabled mode, so a later SetMode only has to attach; until then
    // the step callback returns at once.
    PhysicsWorld::Get().AddStepHook(this);
    if (mode_ != Mode::Disabled) Attach();
}

void Ragdoll::OnDisable() {
    Detach();
    // Works after Detach because the captured local poses stay in the kept bones.
    RestoreAnimatedPose();
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveStepHook(this);
}

void Ragdoll::OnDestroy() {
    Detach();
    // The bodies may be freed only after Detach, since the world holds plain pointers to them.
    bodies_->bones.clear();
    bodies_->built = false;
}

// ------------------------------------------------------------------ bodies

void Ragdoll::Attach() {
    if (attached_ || muscles.empty()) return;
    // The whole list is checked before anything is built, so a refused one leaves no half-made
    // ragdoll. Muscle 3 may name parent 0, 1 or 2, or a negative number for a root; this rules out
    // loops and lets DriveBones handle parents first.
    for (size_t i = 0; i < muscles.size(); ++i) {
        const Muscle& m = muscles[i];
        if (!m.bone || m.parent >= int(i)) {
            Log::Error("Ragdoll on '" + sceneObject()->name() + "': muscle " + std::to_string(i) +
                       (m.bone ? " names a parent that does not come before it" : " has no bone") +
                       "; no bodies built");
            return;
        }
    }
    BulletWorld& world = PhysicsWorld::Get().bullet();
    Bodies& b = *bodies_;
    // Bodies and joints from an earlier Attach are reused while the muscle count is unchanged;
    // another count rebuilds them all.
    if (b.bones.size() != muscles.size()) {
        b.bones.clear();
        b.built = false;
    }
    if (b.ragdollId < 0) b.ragdollId = world.NewRagdollId();
    RigidBody* owner = GetInParent<RigidBody>();
    int32_t ignore = owner ? world.HandleOf(*owner) : -1;
    for (size_t i = 0; i < muscles.size(); ++i) {
        const Muscle& m = muscles[i];
        if (!b.built) b.bones.push_back(std::make_unique<Bodies::Bone>());
        Bodies::Bone& bone = *b.bones[i];
        Transform& t = m.bone->transform();
        if (!b.built) {
            // The body is centred at m.center in bone space with the bone's own rotation.
            // Multiplying a bone pose by offset gives the body pose, and the inverse leads back.
            bone.offset = btTransform(btQuaternion::getIdentity(), ToBt(m.center));
            btConvexShape* shape = bone.shape.Build(MuscleShape(m));
            bone.mass = std::max(m.mass, kMinMass);
            shape->calculateLocalInertia(bone.mass, bone.inertia);
            // There is no motion state: poses are set on the body and read from it directly.
            btRigidBody::btRigidBodyConstructionInfo ci(bone.mass, nullptr, shape, bone.inertia);
            ci.m_linearDamping = kLinearDamping;
            ci.m_angularDamping = kAngularDamping;
            ci.m_linearSleepingThreshold = kSleepLinear;
            ci.m_angularSleepingThreshold = kSleepAngular;
            ci.m_friction = kFriction;
            ci.m_rollingFriction = kRollingFriction;
            ci.m_restitution = 0;
            bone.body = std::make_unique<btRigidBody>(ci);
            bone.body->setFlags(bone.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        }
        btTransform pose = ToBt(t.position(), t.rotation()) * bone.offset;
        btRigidBody& body = *bone.body;
        body.setWorldTransform(pose);
        // For a kinematic body Bullet derives velocity from the move between the interpolation
        // transform and the new one. Without this line, the jump from the old pose would count as
        // a huge speed in the first step.
        body.setInterpolationWorldTransform(pose);
        // A reused body still carries the motion it had when it was detached.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        bone.info = ObjectInfo{};
        bone.info.layer = uint32_t(sceneObject()->layer());
        bone.info.ignoreBody = ignore;
        bone.info.ragdoll = b.ragdollId;
        // Starts as dynamic; if the bones are to be held, ApplyStateToBodies sees the change and
        // refilters them.
        bone.info.isDynamic = true;
        world.AddInternalBody(&body, &bone.info);
    }
    // Joints need a second pass because their frames are computed from the poses of both bodies.
    for (size_t i = 0; i < muscles.size(); ++i) {
        const Muscle& m = muscles[i];
        if (m.parent < 0) continue;
        Bodies::Bone& bone = *b.bones[i];
        Bodies::Bone& parent = *b.bones[size_t(m.parent)];
        if (!b.built) {
            // The joint sits at the bone's origin; its frame follows the bone's axes.
            btQuaternion frameRotation = m.joint == Joint::Hinge ? HingeFrame(m.hingeAxis) : AxisFrame(m.axis);
            // Seen from the body, the bone's origin lies at minus the centre: a centre of (0, 0.2,
            // 0) puts the joint at (0, -0.2, 0).
            btTransform inChild(frameRotation, -ToBt(m.center));
            // Expresses the same world frame in the parent's space. The two frames coincide in the
            // pose at build time, so that pose is the zero from which the joint limits are
            // measured.
            btTransform inParent =
                parent.body->getWorldTransform().inverse() * bone.body->getWorldTransform() * inChild;
            if (m.joint == Joint::Hinge) {
                auto* hinge = new btHingeConstraint(*parent.body, *bone.body, inParent, inChild);
                hinge->setLimit(m.lowerLimit * kDeg2Rad, m.upperLimit * kDeg2Rad);
                bone.joint.reset(hinge);
            } else {
                auto* cone = new btConeTwistConstraint(*parent.body, *bone.body, inParent, inChild);
                // Both swing spans are equal, so the bone moves within a round cone: a limit of 30
                // allows 30 degrees to any side.
                cone->setLimit(m.swingLimit * kDeg2Rad, m.swingLimit * kDeg2Rad, m.twistLimit * kDeg2Rad);
                bone.joint.reset(cone);
            }
        }
        world.dynamics().addConstraint(bone.joint.get(), true);  // linked bones never collide
    }
    b.built = true;
    attached_ = true;
    // Makes the next step capture the current pose first if no OnLateUpdate has done so, so that
    // bodies are not driven towards a stale target.
    poseCaptured_ = false;
    ApplyStateToBodies();
}

void Ragdoll::Detach() {
    if (!attached_) return;
    attached_ = false;
    PhysicsWorld* pw = PhysicsWorld::Find();
    if (!pw) return;
    BulletWorld& world = pw->bullet();
    // Joints leave before the bodies they refer to. Nothing is freed here, so a later Attach can
    // put the same objects back.
    for (auto& bone : bodies_->bones)
        if (bone->joint) world.dynamics().removeConstraint(bone->joint.get());
    for (auto& bone : bodies_->bones) world.RemoveInternalBody(bone->body.get());
}

void Ragdoll::ApplyStateToBodies() {
    BulletWorld& world = PhysicsWorld::Get().bullet();
    // Held bones are moved by hand or not at all; the others are simulated.
    bool held = mode_ == Mode::Kinematic || state_ == State::Frozen;
    for (auto& bone : bodies_->bones) {
        btRigidBody& body = *bone->body;
        // Both flags are cleared because setMassProps with mass 0 also marks a body as static.
        int flags =
            body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        bool wasDynamic = bone->info.isDynamic;
        if (held) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            // Following the animation needs motion; frozen bones just wait.
            body.forceActivationState(mode_ == Mode::Kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        } else {
            body.setCollisionFlags(flags);
            // Brings back the mass and inertia that holding the body had set to zero.
            body.setMassProps(bone->mass, bone->inertia);
            // Forced because a plain state change is ignored while deactivation is disabled, as it
            // is after Kinematic mode.
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
        // The world-space inverse inertia depends on the mass properties just set, and DriveBones
        // reads it.
        body.updateInertiaTensor();
        bone->info.isDynamic = !held;
        if (wasDynamic != bone->info.isDynamic) world.RefilterObject(&body);
    }
}

// ------------------------------------------------------------------ per step

void Ragdoll::BeforePhysicsStep(float dt) {
    // DriveBones divides by dt, so a step of no length must not reach it.
    if (!attached_ || dt <= 0) return;
    if (!poseCaptured_) CaptureAnimatedPose();
    // The mode is tested before the state, so a kinematic ragdoll follows the animation even when
    // Dead or Frozen.
    if (mode_ == Mode::Kinematic) {
        FollowAnimation();
        return;
    }
    if (state_ == State::Alive) DriveBones(dt, pinWeight, muscleWeight);
    if (state_ == State::Dead) {
        deadSeconds_ += dt;
        // The dead muscles weaken linearly: with deadMuscleSeconds at 2, half a second after death
        // leaves 0.75 of deadMuscleWeight. Zero seconds means limp at once. Pins get no weight
        // here.
        float fade = deadMuscleSeconds > 0 ? 1 - deadSeconds_ / deadMuscleSeconds : 0;
        if (deadMuscleWeight > 0 && fade > 0) DriveBones(dt, 0, deadMuscleWeight * fade);
    }
}

void Ragdoll::FollowAnimation() {
    for (size_t i = 0; i < muscles.size(); ++i) {
        Bodies::Bone& bone = *bodies_->bones[i];
        btTransform target = ToBt(bone.animatedPosition, bone.animatedRotation) * bone.offset;
        bone.body->setWorldTransform(target);  // the step derives the velocity from the move
    }
}

// Two drives act on a bone: the pin pulls it to its animated place in the world, the muscle turns
// it relative to its parent. A root muscle has no parent and so gets only the pin.
void Ragdoll::DriveBones(float dt, float pinScale, float muscleScale) {
    for (size_t i = 0; i < muscles.size(); ++i) {
        const Muscle& m = muscles[i];
        Bodies::Bone& bone = *bodies_->bones[i];
        btRigidBody& body = *bone.body;
        btTransform target = ToBt(bone.animatedPosition, bone.animatedRotation) * bone.offset;
        float pin = Clamp01(pinScale * m.pinWeight);
        if (pin > 0) {
            // With pin 0.5, a step of 0.02 s closes half the gap. A step of 0.01 s closes 0.293,
            // and two of them leave 0.707 * 0.707 = 0.5, the same half.
            float k = 1 - std::pow(1 - pin, dt / kPinReference);
            btVector3 v = body.getLinearVelocity();
            // The speed that would cover the whole gap in one step: 0.1 units in 0.02 s is 5
            // units/s. The body's velocity moves towards it by the fraction k.
            btVector3 wanted = (target.getOrigin() - body.getWorldTransform().getOrigin()) / dt;
            body.setLinearVelocity(v + (wanted - v) * k);
            btVector3 w = body.getAngularVelocity();
            btVector3 turn = RotationError(target.getRotation(), body.getWorldTransform().getRotation()) / dt;
            body.setAngularVelocity(w + (turn - w) * k);
        }
        // Only the weight is limited to 0..1; muscleStrength then scales it into the largest
        // torque.
        float strength = Clamp01(muscleScale * m.muscleWeight) * muscleStrength;
        if (m.parent >= 0 && strength > 0) {
            // Turn the bone relative to its parent as the animation does, with a torque the
            // muscle can afford; the reaction goes to the parent.
            Bodies::Bone& parent = *bodies_->bones[size_t(m.parent)];
            btRigidBody& pb = *parent.body;
            btQuaternion relative = ToBt(parent.animatedRotation).inverse() * ToBt(bone.animatedRotation);
            btQuaternion wantedRotation = pb.getWorldTransform().getRotation() * relative;
            // The change needed in the relative spin: what would reach the wanted rotation in one
            // step, less what the two bodies already have.
            btVector3 dw = RotationError(wantedRotation, body.getWorldTransform().getRotation()) / dt -
                           (body.getAngularVelocity() - pb.getAngularVelocity());
            // The summed inverse inertias tell how much relative spin a unit impulse causes, so
            // the inverse of the sum turns the wanted change into an impulse. A nearly singular
            // sum cannot be inverted and the muscle is skipped.
            btMatrix3x3 m2 = body.getInvInertiaTensorWorld() + pb.getInvInertiaTensorWorld();
            if (std::fabs(m2.determinant()) > 1e-12f) {
                btVector3 impulse = m2.inverse() * dw;
                // Torque times dt is the impulse budget: strength 100 at 0.02 s allows 2. A larger
                // impulse is shortened but keeps its direction.
                float limit = strength * dt;
                if (impulse.length() > limit) impulse *= limit / impulse.length();
                body.applyTorqueImpulse(impulse);
                pb.applyTorqueImpulse(-impulse);
            }
        }
        // A limp or dead body is left to fall asleep once it lies still.
        if (pin > 0 || state_ == State::Alive) body.activate(true);
    }
}

// ------------------------------------------------------------------ shown pose

void Ragdoll::CaptureAnimatedPose() {
    Bodies& b = *bodies_;
    if (b.bones.size() != muscles.size()) return;  // captured once bodies exist
    for (size_t i = 0; i < muscles.size(); ++i) {
        if (!muscles[i].bone) continue;
        Transform& t = muscles[i].bone->transform();
        Bodies::Bone& bone = *b.bones[i];
        // The local pose serves to restore the transforms, the world pose as drive target and
        // blend start.
        bone.animatedLocalPosition = t.localPosition();
        bone.animatedLocalRotation = t.localRotation();
        bone.animatedPosition = t.position();
        bone.animatedRotation = t.rotation();
    }
    poseCaptured_ = true;
}

float Ragdoll::EffectiveMapping(size_t i) const {
    // Tested before the mode: once not Alive, the bones show the bodies fully, whatever the
    // weights say. An Alive kinematic ragdoll leaves the transforms to the animation.
    if (state_ != State::Alive) return 1.0f;
    if (mode_ == Mode::Kinematic) return 0.0f;
    return Clamp01(mappingWeight * muscles[i].mappingWeight);
}

void Ragdoll::WriteShownPose() {
    for (size_t i = 0; i < muscles.size(); ++i) {
        float w = EffectiveMapping(i);
        if (w <= 0 || !muscles[i].bone) continue;
        Bodies::Bone& bone = *bodies_->bones[i];
        btTransform physical = bone.body->getWorldTransform() * bone.offset.inverse();
        // Blends from the captured pose, not the current transform, because writing one bone also
        // moves the transforms below it.
        Vec3 p = Lerp(bone.animatedPosition, FromBt(physical.getOrigin()), w);
        Quat q = Slerp(bone.animatedRotation, FromBt(physical.getRotation()), w);
        muscles[i].bone->transform().SetPositionAndRotation(p, q);
    }
    shownPoseWritten_ = true;
}

void Ragdoll::RestoreAnimatedPose() {
    // One restore per written pose; a second would overwrite whatever has been set on the bones
    // since.
    if (!shownPoseWritten_) return;
    shownPoseWritten_ = false;
    Bodies& b = *bodies_;
    for (size_t i = 0; i < muscles.size() && i < b.bones.size(); ++i) {
        if (!muscles[i].bone) continue;
        Transform& t = muscles[i].bone->transform();
        t.SetLocalPosition(b.bones[i]->animatedLocalPosition);
        t.SetLocalRotation(b.bones[i]->animatedLocalRotation);
    }
}

// Takes the physical share out before the bones are animated again; otherwise a bone the animation
// leaves alone would carry it into the next capture.
void Ragdoll::OnUpdate() { RestoreAnimatedPose(); }

void Ragdoll::OnLateUpdate() {
    if (!attached_) return;
    // Must come before the write, or the blended pose would be captured as the animated one.
    CaptureAnimatedPose();
    WriteShownPose();
}

// ------------------------------------------------------------------ requests

void Ragdoll::AddImpulse(int muscle, const Vec3& impulse) {
    if (!attached_ || muscle < 0 || size_t(muscle) >= bodies_->bones.size()) return;
    btRigidBody& body = *bodies_->bones[size_t(muscle)]->body;
    // Velocity changes by impulse over mass: 5 N*s on a mass of 2 adds 2.5 units/s. Held bodies
    // have no inverse mass and gain nothing.
    body.applyCentralImpulse(ToBt(impulse));
    body.activate(true);
}

void Ragdoll::AddImpulseAtPosition(int muscle, const Vec3& impulse, const Vec3& worldPoint) {
    if (!attached_ || muscle < 0 || size_t(muscle) >= bodies_->bones.size()) return;
    btRigidBody& body = *bodies_->bones[size_t(muscle)]->body;
    // Bullet wants the point relative to the centre of mass; a push off the centre also spins the
    // bone.
    body.applyImpulse(ToBt(impulse), ToBt(worldPoint) - body.getCenterOfMassPosition());
    body.activate(true);
}

void Ragdoll::AddVelocity(const Vec3& velocity) {
    if (!attached_) return;
    for (auto& bone : bodies_->bones) {
        btRigidBody& body = *bone->body;
        // Held bones are skipped; the others gain the same velocity whatever their mass.
        if (!bone->info.isDynamic) continue;
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(velocity));
        body.activate(true);
    }
}

int Ragdoll::NearestMuscle(const Vec3& worldPoint) const {
    if (!attached_) return -1;
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < bodies_->bones.size(); ++i) {
        // Compares squared distances to body centres, not surfaces. On a tie the lower index wins.
        float d = (FromBt(bodies_->bones[i]->body->getCenterOfMassPosition()) - worldPoint).SqrLength();
        if (best < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

bool Ragdoll::PhysicalBonePose(int muscle, Vec3& position, Quat& rotation) const {
    if (!attached_ || muscle < 0 || size_t(muscle) >= bodies_->bones.size()) return false;
    const Bodies::Bone& bone = *bodies_->bones[size_t(muscle)];
    // Undoes the offset to give the bone's pose rather than the body's. On failure the outputs are
    // left untouched.
    btTransform t = bone.body->getWorldTransform() * bone.offset.inverse();
    position = FromBt(t.getOrigin());
    rotation = FromBt(t.getRotation());
    return true;
}

Vec3 Ragdoll::BoneVelocity(int muscle) const {
    if (!attached_ || muscle < 0 || size_t(muscle) >= bodies_->bones.size()) return {};
    // The velocity at the body's centre of mass; a spinning bone's origin may move differently.
    return FromBt(bodies_->bones[size_t(muscle)]->body->getLinearVelocity());
}

void Ragdoll::RegisterType() {
    using M = Ragdoll::Muscle;
    Reflect<M>("RagdollMuscle")
        .Field("bone", &M::bone)
        .Field("parent", &M::parent)
        .Field("shape", &M::shape)
        .Field("center", &M::center)
        .Field("axis", &M::axis)
        .Field("radius", &M::radius)
        .Field("length", &M::length)
        .Field("size", &M::size)
        .Field("mass", &M::mass)
        .Field("joint", &M::joint)
        .Field("swingLimit", &M::swingLimit)
        .Field("twistLimit", &M::twistLimit)
        .Field("hingeAxis", &M::hingeAxis)
        .Field("lowerLimit", &M::lowerLimit)
        .Field("upperLimit", &M::upperLimit)
        .Field("mappingWeight", &M::mappingWeight)
        .Field("muscleWeight", &M::muscleWeight)
        .Field("pinWeight", &M::pinWeight);
    // mode and state go through their setters, so setting them can attach, detach or refilter
    // bodies. The weights are plain fields, read anew whenever they are used.
    Reflect<Ragdoll>("Ragdoll")
        .Field("muscles", &Ragdoll::muscles)
        .Field("mappingWeight", &Ragdoll::mappingWeight)
        .Field("muscleWeight", &Ragdoll::muscleWeight)
        .Field("pinWeight", &Ragdoll::pinWeight)
        .Field("muscleStrength", &Ragdoll::muscleStrength)
        .Field("deadMuscleWeight", &Ragdoll::deadMuscleWeight)
        .Field("deadMuscleSeconds", &Ragdoll::deadMuscleSeconds)
        .Field("targetAnimator", &Ragdoll::targetAnimator)
        .Property("mode", &Ragdoll::mode, &Ragdoll::SetMode)
        .Property("state", &Ragdoll::state, &Ragdoll::SetState);
}

}  // namespace engine
