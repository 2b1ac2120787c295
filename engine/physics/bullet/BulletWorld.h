// The physics world on the physics library: one collision object per standalone collider
// (static colliders and triggers), one rigid body per RigidBody holding its solid colliders
// as its shape (a compound when there are several or they are offset), the hand-move sync
// before each step, the pose write-back after it, and the touching-pair diff that produces
// the enter/exit callbacks. Internal to engine/physics (the only place that includes the
// library's headers); game code uses the components and Physics.
//
// Invariants that the notes on the library's behaviour call for:
// - objects are added once and never removed until their component is destroyed; a disabled
//   one is parked (filters off, pairs removed, far away, asleep), so pooled objects never
//   churn the broadphase;
// - every pair goes through one overlap filter (layer matrix, same body, parked, static or
//   idle pairs), never the library's default groups;
// - kinematic bodies have no motion state, non-dynamic objects sleep unless they moved this
//   step, and objects moved by hand get their bounds updated at once so queries see them.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/bullet/ContactTracker.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;
class SceneObject;
class PhysicsStepHook;

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// What every collision object of the world carries as its user pointer.
struct ObjectInfo {
    int32_t collider = -1;    // the collider of a standalone object (-1: a body, see its children)
    int32_t body = -1;        // the body record it belongs to (-1: static)
    int32_t ignoreBody = -1;  // never pairs with objects of this body (ragdoll bones)
    int32_t ragdoll = -1;     // ragdoll bones of one ragdoll share this id
    uint32_t layer = 0;
    bool isStatic = false;
    bool isDynamic = false;
    bool isTrigger = false;
    bool parked = true;
    bool empty = false;     // a body with no solid collider: pairs with nothing
    bool internal = false;  // no collider behind it (ragdoll bones): no events, not queried
};

// Storage for one primitive shape, rebuilt in place so pointers held by the library stay valid.
class ShapeSlot {
public:
    ShapeSlot() = default;
    ShapeSlot(const ShapeSlot&) = delete;
    ShapeSlot& operator=(const ShapeSlot&) = delete;
    ~ShapeSlot() { Destroy(); }

    btConvexShape* Build(const ShapeGeometry& g);
    btConvexShape* shape() const {
        return built_ ? reinterpret_cast<btConvexShape*>(const_cast<unsigned char*>(storage_)) : nullptr;
    }
    void Destroy();

private:
    static constexpr size_t kSize = 128;
    alignas(16) unsigned char storage_[kSize];
    bool built_ = false;
};

struct ColliderRecord {
    Collider* collider = nullptr;  // null while the slot is free
    uint32_t generation = 0;
    bool enabled = false;  // OnEnable ran without OnDisable
    bool pending = false;  // in the pending list
    bool shapeDirty = true;
    bool destroyed = false;
    // Where it is now.
    enum class Place : uint8_t { None, Standalone, InBody } place = Place::None;
    int32_t body = -1;     // body it belongs to (InBody, or Standalone follower), -1 static
    int32_t child = -1;    // index in the body's compound, -1 when it is the body's own shape
    bool trigger = false;  // trigger flag as applied
    // Own collision object, created on first standalone use and kept until destruction.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    ObjectInfo info;
    ShapeSlot shape;
    ShapeGeometry local;                                // shape relative to its object's pose (scale applied)
    Vec3 scale{1, 1, 1};                                // lossy scale the shape was built for
    btTransform offset = btTransform::getIdentity();    // relative to its body (InBody, follower)
    btTransform previous = btTransform::getIdentity();  // pose at the last step (sweeps)
    uint32_t version = 0;                               // Transform version at the last sync (static standalone)
    int32_t staticIndex = -1;                           // in the world's list of placed static colliders
};

struct BodyRecord {
    RigidBody* rigidBody = nullptr;  // null while the slot is free
    uint32_t generation = 0;
    bool enabled = false;
    bool pending = false;
    bool live = false;  // unparked and simulated
    bool compositionDirty = true;
    bool kinematic = false;  // as applied
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    bool usesCompound = false;  // the body's shape is `compound` (children by index)
    ObjectInfo info;
    std::vector<int32_t> solids;     // collider handles in the shape, child order
    std::vector<int32_t> applied;    // what the current shape was built from
    std::vector<int32_t> followers;  // trigger colliders moving with the body
    uint32_t version = 0;            // Transform version after the last write-back or sync
    int32_t liveIndex = -1;          // in the world's list of live bodies
    bool movedByHand = false;        // MovePosition/MoveRotation or a teleport this step
    bool awakeBeforeStep = false;
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{};
    Quat moveRotation{};
    Vec3 preStepVelocity{};
    // Requests made while the body was not live yet, applied when it goes live.
    bool hasPendingVelocity = false, hasPendingAngular = false;
    Vec3 pendingVelocity{}, pendingAngular{};
    Vec3 pendingForce{}, pendingTorque{}, pendingDeltaV{}, pendingDeltaW{};
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    ContactTracker& contacts() { return tracker_; }

    // --- components
    void ColliderEnabled(Collider& c);
    void ColliderDisabled(Collider& c);
    void ColliderDestroyed(Collider& c);
    void ColliderChanged(Collider& c);  // trigger flag or shape
    void BodyEnabled(RigidBody& b);
    void BodyDisabled(RigidBody& b);
    void BodyDestroyed(RigidBody& b);
    void BodyChanged(RigidBody& b);  // mass, kinematic, gravity, constraints

    // --- bodies (the component's requests)
    BodyRecord* Body(const RigidBody& b);
    Vec3 Velocity(const RigidBody& b);
    void SetVelocity(RigidBody& b, const Vec3& v);
    Vec3 AngularVelocity(const RigidBody& b);
    void SetAngularVelocity(RigidBody& b, const Vec3& w);
    void AddForce(RigidBody& b, const Vec3& f, int mode);
    void AddForceAtPosition(RigidBody& b, const Vec3& f, const Vec3& at, int mode);
    void AddTorque(RigidBody& b, const Vec3& t, int mode);
    void MovePosition(RigidBody& b, const Vec3& p);
    void MoveRotation(RigidBody& b, const Quat& q);
    bool BodyPose(const RigidBody& b, Vec3& p, Quat& q);
    void Sleep(RigidBody& b);
    void WakeUp(RigidBody& b);
    bool IsSleeping(const RigidBody& b);
    RigidBody* AttachedBody(const Collider& c);
    // Velocity of the collider's body just before the last step (zero for static ones).
    Vec3 PreStepVelocity(int32_t colliderHandle);

    // --- frame
    void Step(float dt, const std::vector<PhysicsStepHook*>& hooks);
    void SetGravity(const Vec3& g);
    // Applies pending enables, disables and changes, and hand moves (before queries).
    void Resolve();
    void SyncTransforms();

    // --- records (queries, contacts)
    ColliderRecord* Record(int32_t handle) {
        return handle >= 0 && size_t(handle) < colliders_.size() ? colliders_[size_t(handle)].get() : nullptr;
    }
    // The collider of a hit on `object` (child: compound child index, or -1).
    Collider* ColliderOf(const btCollisionObject* object, int child);
    int32_t ColliderHandleOf(const btCollisionObject* object, int child);
    // World geometry of a placed collider as the simulation has it.
    ShapeGeometry GeometryOf(int32_t handle);
    RigidBody* BodyComponent(int32_t bodyIndex);
    // Calls fn(const ObjectInfo&, int32_t colliderHandle) for every collider of every object
    // whose broadphase bounds the segment from..to crosses, the bounds grown by `grow`.
    template <class Fn>
    void ForEachAlongSegment(const Vec3& from, const Vec3& to, float grow, Fn&& fn);
    // Pair filter shared by the broadphase and the queries.
    static bool ShouldPair(const ObjectInfo& a, const ObjectInfo& b);
    const uint32_t* layerMatrix() const { return matrix_; }

    // --- internal bodies (ragdoll bones): no collider, not seen by queries
    void AddInternalBody(btRigidBody* body, ObjectInfo* info);
    void RemoveInternalBody(btRigidBody* body);
    // The library's own bounds pass, narrowed to internal bodies (we refresh the rest).
    void UpdateInternalAabbs();
    int32_t NewRagdollId() { return nextRagdollId_++; }
    int32_t HandleOf(const RigidBody& b) const;
    // Makes the broadphase re-decide every pair of the object (its kind changed).
    void RefilterObject(btCollisionObject* o) { Refilter(o); }
    float currentStep() const { return lastDt_; }

    // Bodies created and resolved (benchmarks, tests).
    size_t liveBodyCount() const { return liveBodies_.size(); }

private:
    class Filter;
    class Dynamics;
    class Dispatcher;

    int32_t NewColliderRecord(Collider& c);
    int32_t NewBodyRecord(RigidBody& b);
    void MarkPending(int32_t handle);
    void MarkBodyPending(int32_t body);
    int32_t FindOwnerBody(const Collider& c) const;

    void ResolveCollider(int32_t handle);
    void ResolveBody(int32_t body);
    void Unplace(int32_t handle);
    void PlaceStandalone(int32_t handle, int32_t body);
    void PlaceInBody(int32_t handle, int32_t body);
    void ParkObject(btCollisionObject* o, ObjectInfo& info, int32_t slot);
    void UnparkObject(btCollisionObject* o, ObjectInfo& info, int group, int mask);
    void Refilter(btCollisionObject* o);
    void Rebuild(int32_t body);
    void GoLive(int32_t body);
    void Park(int32_t body);
    void ApplyBodyFlags(BodyRecord& r);
    void ApplyPending(BodyRecord& r);
    void RefreshShape(ColliderRecord& r);
    btTransform ColliderPose(const ColliderRecord& r) const;
    void SyncStatic(ColliderRecord& r);
    void SyncBody(BodyRecord& r, float dt);
    void UpdateFollowers(BodyRecord& r, bool sweep);
    void Sweep(ColliderRecord& r, const btTransform& from, const btTransform& to);
    void WakeForOneStep(btCollisionObject* o);
    // The object is going away: drop every pointer to it the world keeps between steps.
    void ForgetObject(const btCollisionObject* o);
    void WriteBack();
    void ScanContacts();
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
    // A trigger pair of two single shapes: an exact distance instead of the narrowphase.
    bool TriggerPair(btBroadphasePair& pair, btCollisionDispatcher& d);
    int32_t SingleCollider(const btCollisionObject* o) const;
    void EndPairsOf(int32_t handle);
    // Bodies resting on a collider that moves, vanishes or turns into a trigger must not
    // stay asleep in mid-air.
    void WakeTouching(int32_t handle);
    void AddStatic(int32_t handle);
    void RemoveStatic(int32_t handle);
    void AddLive(int32_t body);
    void RemoveLive(int32_t body);
    void CopyLayerMatrix();
    void DestroyCollider(int32_t handle);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<Filter> filter_;
    ContactTracker tracker_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<int32_t> freeColliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<int32_t> freeBodies_;
    std::vector<int32_t> pendingColliders_, pendingBodies_;
    std::vector<int32_t> statics_;  // placed static standalone colliders
    std::vector<int32_t> liveBodies_;
    std::vector<btCollisionObject*> sleepAfterStep_;
    std::vector<btRigidBody*> internalBodies_;
    uint32_t matrix_[32] = {};
    float lastDt_ = 1.0f / 60.0f;
    int32_t nextRagdollId_ = 0;
    bool resolving_ = false;
};

template <class Fn>
void BulletWorld::ForEachAlongSegment(const Vec3& from, const Vec3& to, float grow, Fn&& fn) {
    struct Callback final : btBroadphaseRayCallback {
        Callback(BulletWorld& w, Fn& f) : world(w), fn(f) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const ObjectInfo& info = *static_cast<const ObjectInfo*>(o->getUserPointer());
            if (info.parked || info.internal) return true;
            if (info.collider >= 0) {
                fn(info, info.collider);
            } else if (info.body >= 0) {
                const BodyRecord& b = *world.bodies_[size_t(info.body)];
                for (int32_t h : b.applied) fn(info, h);
            }
            return true;
        }
        BulletWorld& world;
        Fn& fn;
    };
    Callback cb(*this, fn);
    btVector3 a = ToBt(from), b = ToBt(to);
    btVector3 dir = b - a;
    btScalar length = dir.length();
    if (length > btScalar(0)) dir /= length;
    for (int i = 0; i < 3; ++i)
        cb.m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    cb.m_signs[0] = cb.m_rayDirectionInverse[0] < 0;
    cb.m_signs[1] = cb.m_rayDirectionInverse[1] < 0;
    cb.m_signs[2] = cb.m_rayDirectionInverse[2] < 0;
    cb.m_lambda_max = length;
    btVector3 g(grow, grow, grow);
    broadphase_->rayTest(a, b, cb, -g, g);
}

}  // namespace engine
