/*
 * Keeps a library world in step with the scene's components. Enable, disable and change events
 * record the change and queue it; Resolve later builds shapes, bodies and trigger objects from the
 * queue. A step resolves, copies moved transforms in, applies drag, simulates once, writes poses
 * back, then turns contacts and trigger pairs into tracker events. Records are reached by integer
 * handle, and library objects carry a pointer to an ObjectInfo that the pair filter and look-ups
 * read. Disabled bodies are parked far away instead of removed, so their pairs are ended before
 * parking and their filters restored on return.
 */
#include "engine/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsStepHook.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletAllocator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr float kGravity = -9.81f;
// Parked objects wait far from any level, each at its own place so they never overlap.
constexpr float kParkOrigin = 1.0e5f;
constexpr float kParkSpacing = 16.0f;
// Beyond both park heights (1e5 and 2e5), so the jump in Refilter does not land among the parked
// objects.
constexpr float kTeleportAway = 1.0e6f;
constexpr size_t kReserved = 512;
// Below this a collider dimension is clamped (degenerate shapes upset the narrowphase).
constexpr float kMinDimension = 1e-4f;
constexpr float kIdentityTolerance = 1e-5f;
// Seconds a dynamic body must rest before it sleeps (the library's default is 2).
constexpr float kSleepAfterRest = 0.5f;
// Slack of the broadphase's bounds (the library's default is 0.05): a moving object rebuilds
// its tree leaf only once it leaves this slack, and the exact tests never see the slack.
constexpr float kBroadphaseMargin = 0.2f;

// The user pointer must hold an ObjectInfo before the object enters the world: there is no null
// check, and the pair filter can run as soon as the object is added.
ObjectInfo& InfoOf(const btCollisionObject* o) { return *static_cast<ObjectInfo*>(o->getUserPointer()); }

// Colliders and bodies count their slots separately, so bodies wait at another height: slot 3
// gives (100048, 100000, 0) for a collider and (100048, 200000, 0) for a body.
btVector3 ParkPosition(int32_t slot, bool isBody) {
    return {kParkOrigin + kParkSpacing * float(slot), isBody ? 2 * kParkOrigin : kParkOrigin, 0};
}

// Layer 3 gives 8. The layer must be below 32, the width of the shifted value.
int GroupOf(uint32_t layer) { return int(1u << layer); }

// The squared length is tested, so an offset of up to about 0.003 units counts as none. Taking |w|
// accepts both q and -q, which are the same rotation, and lets through a turn of about half a
// degree.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < kIdentityTolerance &&
           std::fabs(std::fabs(t.getRotation().getW()) - 1) < kIdentityTolerance;
}

Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Limited to triggers. A released record has no collider, hence the null test in front.
bool IsContinuous(const ColliderRecord& r) { return r.collider && r.collider->continuous && r.info.isTrigger; }

}  // namespace

// ------------------------------------------------------------------ shapes

btConvexShape* ShapeSlot::Build(const ShapeGeometry& g) {
    // The slot holds its shape inside itself, so the largest of these types must fit. A new kind
    // of shape has to be added to this check as well.
    static_assert(sizeof(btBoxShape) <= kSize && sizeof(btSphereShape) <= kSize && sizeof(btCapsuleShape) <= kSize &&
                  sizeof(btCapsuleShapeX) <= kSize && sizeof(btCapsuleShapeZ) <= kSize);
    // The old shape has to be destroyed before another is constructed over its bytes. The storage
    // does not move, so a library object already pointing at this slot sees the new shape.
    Destroy();
    // A box with half extents (2, 0, 2) becomes (2, 0.0001, 2); negative sizes are clamped the
    // same way.
    Vec3 d{std::max(g.dims.x, kMinDimension), std::max(g.dims.y, kMinDimension), std::max(g.dims.z, kMinDimension)};
    switch (g.kind) {
        case ShapeGeometry::Kind::Sphere:
            new (storage_) btSphereShape(d.x);
            break;
        case ShapeGeometry::Kind::Capsule: {
            // Taken from the unclamped size, because zero is a legal distance and leaves a sphere.
            // With y = 0.5 and a radius of 0.25 the centres are 1 apart and the whole capsule is
            // 1.5 long.
            float between = 2 * std::max(g.dims.y, 0.0f);  // distance between the end-sphere centres
            if (g.axis == 0)
                new (storage_) btCapsuleShapeX(d.x, between);
            else if (g.axis == 2)
                new (storage_) btCapsuleShapeZ(d.x, between);
            else
                new (storage_) btCapsuleShape(d.x, between);
            break;
        }
        case ShapeGeometry::Kind::Box:
        default:
            new (storage_) btBoxShape(ToBt(d));
            break;
    }
    built_ = true;
    return shape();
}

void ShapeSlot::Destroy() {
    // The shape was made by placement new, so its destructor runs but no memory is released. A
    // second call does nothing.
    if (built_) shape()->~btConvexShape();
    built_ = false;
}

// ------------------------------------------------------------------ the pair filter

class BulletWorld::Filter final : public btOverlapFilterCallback {
public:
    // Keeps a pointer to the world's own table, not a copy, so rows rewritten by CopyLayerMatrix
    // count without a new filter.
    explicit Filter(const uint32_t* matrix) : matrix_(matrix) {}
    // Decides from ObjectInfo, not from the proxy's group and mask, so the info must be up to date
    // before new pairs are looked for. A row of 5 (bits 0 and 2) lets layer 0 through but not
    // layer 1. Just the first object's row is read, so the matrix has to be symmetric for the
    // order of the pair not to matter.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectInfo& a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectInfo& b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return ShouldPair(a, b) && ((matrix_[a.layer] >> b.layer) & 1u);
    }

private:
    const uint32_t* matrix_;
};

// Holds all the pairing rules except the layer matrix, and answers the same with the two sides
// swapped. The broadphase filter and both kinds of sweep share it, so a rule changed here changes
// all of them.
bool BulletWorld::ShouldPair(const ObjectInfo& a, const ObjectInfo& b) {
    if (a.parked || b.parked || a.empty || b.empty) return false;
    if (a.isStatic && b.isStatic) return false;
    // Keeps a body's own trigger followers from reporting that body's solids.
    if (a.body >= 0 && a.body == b.body) return false;
    if ((a.ignoreBody >= 0 && a.ignoreBody == b.body) || (b.ignoreBody >= 0 && b.ignoreBody == a.body)) return false;
    if ((a.internal && b.isTrigger) || (b.internal && a.isTrigger)) return false;  // bones raise no events
    // Solid pairs matter only with a simulated side; a trigger needs a side that can move.
    if (!a.isTrigger && !b.isTrigger && !a.isDynamic && !b.isDynamic) return false;
    return true;
}

// Every object we move gets its bounds refreshed where it moves (hand moves before the
// step, integrated bodies after it, so queries between steps see them). The library's pass
// over all active objects at the start of each step would redo that work, so its collision
// pass is restated here with that pass narrowed to the internal bodies.
class BulletWorld::Dynamics final : public btDiscreteDynamicsWorld {
public:
    Dynamics(BulletWorld& owner, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
             btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), owner_(owner) {}
    void performDiscreteCollisionDetection() override {
        // Must come first: the pairs on the next line are computed from the bounds refreshed here.
        owner_.UpdateInternalAabbs();
        computeOverlappingPairs();
        m_dispatcher1->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(),
                                                 m_dispatcher1);
    }
    // The library predicts every body, asleep or not; sleeping ones do not move.
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            // Components' drag is applied by the world; only internal bodies use the library's.
            if (body->getLinearDamping() > 0 || body->getAngularDamping() > 0) body->applyDamping(dt);
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }
    // Continuous collision of the library is not used (fast movers are swept by the world),
    // so its predictive contacts would only repeat the prediction above.
    void createPredictiveContacts(btScalar) override {
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
    }
    // The library's pass, minus the bodies already asleep (nothing in it changes them).
    void updateActivationState(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() == ISLAND_SLEEPING) continue;
            body->updateDeactivation(dt);
            if (body->wantsSleeping()) {
                if (body->isStaticOrKinematicObject()) {
                    body->setActivationState(ISLAND_SLEEPING);
                } else if (body->getActivationState() == ACTIVE_TAG) {
                    // This is just a request. The library's island pass puts the body to sleep
                    // once all bodies it is connected with want to sleep too.
                    body->setActivationState(WANTS_DEACTIVATION);
                }
            } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
                body->setActivationState(ACTIVE_TAG);
            }
        }
    }
    // No body has a motion state: poses are written back by the world.
    void synchronizeMotionStates() override {}
    // Every body is added as a simulated one, so the kinematic ones are all in this list (the
    // library walks every collision object instead).
    void saveKinematicState(btScalar dt) override {
        // The library derives a kinematic body's velocity from the gap between its interpolation
        // pose and its present pose. SyncBody wakes the bodies it moves, so a sleeping one has no
        // gap to measure.
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isKinematicObject() && body->getActivationState() != ISLAND_SLEEPING)
                body->saveKinematicState(dt);
        }
    }

private:
    BulletWorld& owner_;
};

class BulletWorld::Dispatcher final : public btCollisionDispatcher {
public:
    // Carries the world along so that the static NearCallback can reach it through the dispatcher
    // it is handed.
    Dispatcher(BulletWorld& owner, btCollisionConfiguration* c) : btCollisionDispatcher(c), owner(owner) {}
    BulletWorld& owner;
};

// ------------------------------------------------------------------ world

BulletWorld::BulletWorld() {
    // Must precede the first library allocation: a block from the default allocator that was later
    // released through the custom Free would be read as if it had that allocator's header in
    // front.
    BulletAllocator::Install();
    // This and the margin below are globals of the library, shared by all worlds in the process.
    // The margin has to be set before any tree leaf is made, or leaves would differ in slack.
    gDeactivationTime = kSleepAfterRest;
    gDbvtMargin = kBroadphaseMargin;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(*this, config_.get());
    dispatcher_->setNearCallback(&BulletWorld::NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<Dynamics>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, kGravity, 0));
    // Only active objects get their bounds refreshed by the step; hand moves update their own.
    world_->setForceUpdateAllAabbs(false);
    // Fills the table before the filter that points into it starts answering. The world is still
    // empty, so there is nothing to filter again.
    CopyLayerMatrix();
    filter_ = std::make_unique<Filter>(matrix_);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    colliders_.reserve(kReserved);
    bodies_.reserve(kReserved);
    pendingColliders_.reserve(kReserved);
    pendingBodies_.reserve(kReserved);
    statics_.reserve(kReserved);
    liveBodies_.reserve(kReserved);
    sleepAfterStep_.reserve(kReserved);
}

BulletWorld::~BulletWorld() {
    // Constraints and internal bodies belong to their owners, who are gone by now.
    for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
    for (auto& r : colliders_)
        if (r && r->object && r->objectInWorld) world_->removeCollisionObject(r->object.get());
    for (auto& r : bodies_)
        if (r && r->body) world_->removeRigidBody(r->body.get());
    // Backwards, because removal shrinks the array while the loop walks it.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
    // A component may outlive the world. With its handle at -1, the event methods see it as one
    // without a record instead of following an old index.
    for (auto& r : colliders_)
        if (r && r->collider) r->collider->handle_ = -1;
    for (auto& r : bodies_)
        if (r && r->rigidBody) r->rigidBody->handle_ = -1;
}

void BulletWorld::CopyLayerMatrix() {
    const auto& m = Engine::Get().project().collides;
    bool changed = false;
    for (int i = 0; i < 32; ++i) {
        if (matrix_[i] != m[size_t(i)]) changed = true;
        matrix_[i] = m[size_t(i)];
    }
    if (!changed || !world_) return;
    // A changed matrix re-filters every pair (rare: data, tests).
    btCollisionObjectArray& all = world_->getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        btCollisionObject* o = all[i];
        ObjectInfo& info = InfoOf(o);
        // A parked object keeps mask 0 and picks up the new matrix when it is brought back.
        if (info.parked) continue;
        o->getBroadphaseHandle()->m_collisionFilterMask = int(matrix_[info.layer]);
        Refilter(o);
    }
}

// ------------------------------------------------------------------ records

int32_t BulletWorld::NewColliderRecord(Collider& c) {
    int32_t h;
    if (!freeColliders_.empty()) {
        h = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        h = int32_t(colliders_.size());
        colliders_.push_back(std::make_unique<ColliderRecord>());
    }
    ColliderRecord& r = *colliders_[size_t(h)];
    r.collider = &c;
    // A reused record still holds the geometry of its previous collider.
    r.shapeDirty = true;
    r.place = ColliderRecord::Place::None;
    c.handle_ = h;
    return h;
}

// A reused slot gets a new library body but keeps its compound, which serves as the shape until
// the first GoLive supplies the real shape, mass and flags. The handle doubles as the body's park
// slot.
int32_t BulletWorld::NewBodyRecord(RigidBody& b) {
    int32_t h;
    if (!freeBodies_.empty()) {
        h = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        h = int32_t(bodies_.size());
        bodies_.push_back(std::make_unique<BodyRecord>());
    }
    BodyRecord& r = *bodies_[size_t(h)];
    r.rigidBody = &b;
    r.live = false;
    r.compositionDirty = true;
    r.solids.clear();
    r.applied.clear();
    r.followers.clear();
    r.info = ObjectInfo{};
    r.info.body = h;
    r.info.parked = true;
    if (!r.compound) r.compound = std::make_unique<btCompoundShape>(false);
    // The mass must not be zero here: the library treats such a body as static and would leave it
    // out of the list of bodies it integrates.
    btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, r.compound.get(), btVector3(1, 1, 1));
    r.body = std::make_unique<btRigidBody>(ci);
    r.body->setUserPointer(&r.info);
    r.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ParkPosition(h, true)));
    r.usesCompound = true;
    // Added once as a simulated body (so it is integrated whenever it is dynamic), then parked.
    world_->addRigidBody(r.body.get(), 0, 0);
    ParkObject(r.body.get(), r.info, h);
    r.body->setCollisionFlags(r.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.handle_ = h;
    return h;
}

// The flag keeps a record in the queue just once, however many events arrive. ResolveCollider
// clears it before doing its work, so a change made meanwhile can queue the record again.
void BulletWorld::MarkPending(int32_t h) {
    ColliderRecord& r = *colliders_[size_t(h)];
    if (r.pending) return;
    r.pending = true;
    pendingColliders_.push_back(h);
}

void BulletWorld::MarkBodyPending(int32_t b) {
    BodyRecord& r = *bodies_[size_t(b)];
    if (r.pending) return;
    r.pending = true;
    pendingBodies_.push_back(b);
}

// The nearest enabled body wins, starting at the collider's own object and going up. A body
// without a record has handle -1 and is passed over. If none is found the result is -1, and the
// collider becomes a static one.
int32_t BulletWorld::FindOwnerBody(const Collider& c) const {
    for (const SceneObject* o = c.sceneObject(); o; o = o->parent()) {
        for (const auto& comp : o->components()) {
            auto* rb = dynamic_cast<RigidBody*>(comp.get());
            if (rb && rb->handle_ >= 0 && bodies_[size_t(rb->handle_)]->enabled) return rb->handle_;
        }
    }
    return -1;
}

// ------------------------------------------------------------------ component events

void BulletWorld::ColliderEnabled(Collider& c) {
    int32_t h = c.handle_ >= 0 ? c.handle_ : NewColliderRecord(c);
    colliders_[size_t(h)]->enabled = true;
    MarkPending(h);
}

// The record and its library object are kept for a later enable; the handle is released by
// ColliderDestroyed.
void BulletWorld::ColliderDisabled(Collider& c) {
    if (c.handle_ < 0) return;
    colliders_[size_t(c.handle_)]->enabled = false;
    MarkPending(c.handle_);
}

void BulletWorld::ColliderChanged(Collider& c) {
    if (c.handle_ < 0) return;
    colliders_[size_t(c.handle_)]->shapeDirty = true;
    MarkPending(c.handle_);
}

void BulletWorld::ColliderDestroyed(Collider& c) {
    int32_t h = c.handle_;
    if (h < 0) return;
    Unplace(h);
    tracker_.Dispatch(*this);  // exits go out while the collider still exists
    DestroyCollider(h);
}

void BulletWorld::DestroyCollider(int32_t h) {
    ColliderRecord& r = *colliders_[size_t(h)];
    ForgetObject(r.object.get());
    if (r.object && r.objectInWorld) world_->removeCollisionObject(r.object.get());
    r.objectInWorld = false;
    r.object.reset();
    // The object has to go before the shape it points at.
    r.shape.Destroy();
    if (r.collider) r.collider->handle_ = -1;
    r.collider = nullptr;
    r.enabled = false;
    // The handle may still sit in the pending queue. ResolveCollider skips a record without a
    // collider, and if the slot is reused first, the old entry just resolves the new one.
    r.pending = false;
    ++r.generation;
    freeColliders_.push_back(h);
}

void BulletWorld::BodyEnabled(RigidBody& b) {
    int32_t h = b.handle_ >= 0 ? b.handle_ : NewBodyRecord(b);
    bodies_[size_t(h)]->enabled = true;
    MarkBodyPending(h);
    // Colliders below may have been placed before this body was enabled: let them re-home.
    auto visit = [&](auto&& self, SceneObject* o) -> void {
        for (const auto& comp : o->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get());
                c && c->handle_ >= 0 && colliders_[size_t(c->handle_)]->enabled)
                MarkPending(c->handle_);
        for (const auto& child : o->children()) self(self, child.get());
    };
    visit(visit, b.sceneObject());
}

// The body alone is queued. Its colliders stay members, are parked with it and come back with it
// in GoLive.
void BulletWorld::BodyDisabled(RigidBody& b) {
    if (b.handle_ < 0) return;
    bodies_[size_t(b.handle_)]->enabled = false;
    MarkBodyPending(b.handle_);
}

void BulletWorld::BodyChanged(RigidBody& b) {
    if (b.handle_ >= 0) MarkBodyPending(b.handle_);
}

void BulletWorld::BodyDestroyed(RigidBody& b) {
    int32_t h = b.handle_;
    if (h < 0) return;
    BodyRecord& r = *bodies_[size_t(h)];
    if (r.live) Park(h);
    // Its colliders find another owner (or become static) at the next resolve.
    std::vector<int32_t> members = r.solids;
    // Works on a copy, because Unplace erases from both lists while the loop runs.
    members.insert(members.end(), r.followers.begin(), r.followers.end());
    for (int32_t c : members) {
        Unplace(c);
        if (colliders_[size_t(c)]->collider) MarkPending(c);
    }
    // Sends the queued exits before the library body and the record's component pointer are gone.
    tracker_.Dispatch(*this);
    ForgetObject(r.body.get());
    world_->removeRigidBody(r.body.get());
    r.body.reset();
    if (r.liveIndex >= 0) RemoveLive(h);
    r.rigidBody = nullptr;
    r.enabled = false;
    r.live = false;
    r.pending = false;
    ++r.generation;
    b.handle_ = -1;
    freeBodies_.push_back(h);
}

// ------------------------------------------------------------------ resolving changes

void BulletWorld::Resolve() {
    // A call that arrives while a resolve is running returns at once, and what it found in the
    // queues stays there.
    if (resolving_ || (pendingColliders_.empty() && pendingBodies_.empty())) return;
    resolving_ = true;
    // Indexed: resolving one record may queue others.
    for (size_t i = 0; i < pendingColliders_.size(); ++i) ResolveCollider(pendingColliders_[i]);
    pendingColliders_.clear();
    // Bodies follow the colliders because placing a collider in a body marks that body pending. A
    // live body given three new colliders is thus rebuilt once, not three times.
    for (size_t i = 0; i < pendingBodies_.size(); ++i) ResolveBody(pendingBodies_[i]);
    pendingBodies_.clear();
    for (size_t i = 0; i < pendingColliders_.size(); ++i) ResolveCollider(pendingColliders_[i]);
    pendingColliders_.clear();
    resolving_ = false;
}

// Stores the scale the shape was measured under so that SyncStatic can notice a change. The sizes
// in r.local stay unclamped and serve the exact tests; clamping happens in the library shape.
void BulletWorld::RefreshShape(ColliderRecord& r) {
    r.local = r.collider->LocalGeometry();
    r.scale = r.collider->transform().lossyScale();
    ShapeGeometry g = r.local;
    r.shape.Build(g);
    r.shapeDirty = false;
}

// Works out the wanted place from the owning body and the trigger flag, then does the least that
// gets there: nothing, a new shape, a changed trigger flag, or a move out of the old place into
// the new one. Solids under a body become part of its shape. Triggers under a body become
// followers, separate objects that move with it. Colliders without a body stand alone as statics.
void BulletWorld::ResolveCollider(int32_t h) {
    ColliderRecord& r = *colliders_[size_t(h)];
    r.pending = false;
    if (!r.collider) return;
    if (!r.enabled) {
        Unplace(h);
        return;
    }
    int32_t owner = FindOwnerBody(*r.collider);
    bool trigger = r.collider->isTrigger();
    auto want = owner >= 0 && !trigger ? ColliderRecord::Place::InBody : ColliderRecord::Place::Standalone;
    bool samePlace = r.place == want && r.body == owner;
    if (samePlace && r.trigger == trigger) {
        if (!r.shapeDirty) return;
        RefreshShape(r);
        if (want == ColliderRecord::Place::InBody) {
            // The body must measure offsets, mass and bounds again, and ResolveBody does this
            // later in the same resolve when called from the first pass.
            bodies_[size_t(owner)]->compositionDirty = true;
            MarkBodyPending(owner);
        } else {
            // The object already points at the rebuilt shape, so new bounds are enough. Waking it
            // gets its pairs with sleeping partners tested again.
            world_->updateSingleAabb(r.object.get());
            WakeForOneStep(r.object.get());
        }
        return;
    }
    if (samePlace && want == ColliderRecord::Place::Standalone) {
        // A static collider switching between trigger and solid keeps its object.
        EndPairsOf(h);
        // Just statics get here: a standalone collider under a body is a trigger, and once solid
        // it would want a place in the body instead.
        r.trigger = trigger;
        r.info.isTrigger = trigger;
        // With this flag set the library may still find contacts for the object, but it does not
        // push anything apart.
        int flags = r.object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        r.object->setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
        if (r.shapeDirty) RefreshShape(r);
        // The existing pairs were accepted under the old trigger flag, so they are thrown away and
        // looked for again.
        Refilter(r.object.get());
        WakeForOneStep(r.object.get());
        return;
    }
    // Leaving comes first: it ends the old pairs and takes the handle out of its old list, so the
    // collider is not a member in two places.
    Unplace(h);
    r.trigger = trigger;
    if (r.shapeDirty || !r.shape.shape()) RefreshShape(r);
    if (want == ColliderRecord::Place::InBody)
        PlaceInBody(h, owner);
    else
        PlaceStandalone(h, owner);
}

// A change to a body that is neither enabled nor live needs no work now, since GoLive reads its
// settings afresh.
void BulletWorld::ResolveBody(int32_t b) {
    BodyRecord& r = *bodies_[size_t(b)];
    r.pending = false;
    if (!r.rigidBody) return;
    if (r.enabled && !r.live) {
        GoLive(b);
    } else if (!r.enabled && r.live) {
        Park(b);
    } else if (r.live) {
        bool wasKinematic = r.kinematic;
        ApplyBodyFlags(r);
        Rebuild(b);
        // Whether two solids may pair depends on isDynamic, so switching between kinematic and
        // dynamic changes the set of allowed pairs.
        if (wasKinematic != r.kinematic) Refilter(r.body.get());
    }
}

// Undoes a placement and leaves the record at None, which makes a second call harmless. A
// standalone object is parked, not freed, so a later placement can use it again.
void BulletWorld::Unplace(int32_t h) {
    ColliderRecord& r = *colliders_[size_t(h)];
    switch (r.place) {
        case ColliderRecord::Place::None:
            return;
        case ColliderRecord::Place::Standalone:
            EndPairsOf(h);
            ParkObject(r.object.get(), r.info, h);
            if (r.body < 0) {
                RemoveStatic(h);
            } else {
                auto& f = bodies_[size_t(r.body)]->followers;
                f.erase(std::remove(f.begin(), f.end(), h), f.end());
            }
            break;
        case ColliderRecord::Place::InBody: {
            EndPairsOf(h);
            BodyRecord& body = *bodies_[size_t(r.body)];
            body.solids.erase(std::remove(body.solids.begin(), body.solids.end(), h), body.solids.end());
            body.compositionDirty = true;
            // The shape may be freed right after (destruction): never leave the body pointing at it.
            Rebuild(r.body);
            MarkBodyPending(r.body);
            break;
        }
    }
    r.place = ColliderRecord::Place::None;
    r.body = -1;
    r.child = -1;
}

// Only rotation and translation are applied here, because LocalGeometry has the scale in it
// already, as SphereCollider shows. With the object turned 90 degrees about z, a local position of
// (1, 0, 0) ends up at (0, 1, 0) from the object's origin.
btTransform BulletWorld::ColliderPose(const ColliderRecord& r) const {
    const Transform& t = r.collider->transform();
    Quat q = t.rotation();
    Vec3 p = t.position() + q * r.local.position;
    return ToBt(p, q * r.local.rotation);
}

// Gives the collider a library object of its own: a static one when body is -1, otherwise a
// follower carried by that body. A follower whose body is not live is added with empty filters,
// parked, and left for GoLive to bring in.
void BulletWorld::PlaceStandalone(int32_t h, int32_t body) {
    ColliderRecord& r = *colliders_[size_t(h)];
    r.place = ColliderRecord::Place::Standalone;
    r.body = body;
    r.child = -1;
    bool follower = body >= 0;
    if (!r.object) {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setUserPointer(&r.info);
    }
    r.object->setCollisionShape(r.shape.shape());
    int flags = follower ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger || follower) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    r.info.collider = h;
    r.info.body = body;
    r.info.isStatic = !follower;
    r.info.isDynamic = false;
    r.info.isTrigger = r.trigger || follower;
    r.info.layer = uint32_t(r.collider->sceneObject()->layer());
    btTransform pose = ColliderPose(r);
    if (follower) {
        BodyRecord& owner = *bodies_[size_t(body)];
        btTransform bodyPose = ToBt(owner.rigidBody->transform().position(), owner.rigidBody->transform().rotation());
        // The offset is measured between the two scene poses, then applied to the pose the library
        // holds for a live body. Without rotation, a body at x = 2 and a collider at x = 5 give an
        // offset of 3; if the library has the body at 2.5, the object goes to 5.5.
        r.offset = bodyPose.inverse() * pose;
        owner.followers.push_back(h);
        if (owner.live) pose = owner.body->getWorldTransform() * r.offset;
    } else {
        AddStatic(h);
        // Without this the next SyncStatic would take the pose just set for a move.
        r.version = r.collider->transform().version();
    }
    // A sweep starts from here, so the way from the park place is not swept.
    r.previous = pose;
    r.object->setWorldTransform(pose);
    r.object->setInterpolationWorldTransform(pose);
    int group = GroupOf(r.info.layer), mask = int(matrix_[r.info.layer]);
    bool waitForBody = follower && !bodies_[size_t(body)]->live;
    if (!r.objectInWorld) {
        r.info.parked = waitForBody;
        world_->addCollisionObject(r.object.get(), waitForBody ? 0 : group, waitForBody ? 0 : mask);
        r.objectInWorld = true;
        if (waitForBody) ParkObject(r.object.get(), r.info, h);
    } else if (!waitForBody) {
        UnparkObject(r.object.get(), r.info, group, mask);
    }
    if (!waitForBody) WakeForOneStep(r.object.get());
}

// No library object is touched yet: the shape joins the body, and its offset is worked out, when
// the body is rebuilt.
void BulletWorld::PlaceInBody(int32_t h, int32_t body) {
    ColliderRecord& r = *colliders_[size_t(h)];
    r.place = ColliderRecord::Place::InBody;
    r.body = body;
    BodyRecord& b = *bodies_[size_t(body)];
    b.solids.push_back(h);
    b.compositionDirty = true;
    MarkBodyPending(body);
}

// Also works for an object that has no proxy yet. Pairs are removed before the jump, and the
// parked flag makes the filter refuse new ones at the landing place. A collider field of -1 marks
// the object as a body and so selects the row it waits in.
void BulletWorld::ParkObject(btCollisionObject* o, ObjectInfo& info, int32_t slot) {
    info.parked = true;
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (proxy) {
        broadphase_->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, dispatcher_.get());
        proxy->m_collisionFilterGroup = 0;
        proxy->m_collisionFilterMask = 0;
    }
    btTransform park(btQuaternion::getIdentity(), ParkPosition(slot, info.collider < 0));
    o->setWorldTransform(park);
    o->setInterpolationWorldTransform(park);
    if (btRigidBody* rb = btRigidBody::upcast(o)) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        // Forces gathered before the park would otherwise still be there on return, as GoLive
        // resets velocities but not forces.
        rb->clearForces();
    }
    if (proxy) world_->updateSingleAabb(o);
    o->forceActivationState(ISLAND_SLEEPING);
}

// The object must be in the world and already at its new pose. Flag and filters are written before
// the bounds move, because the pairs are filtered as they are found.
void BulletWorld::UnparkObject(btCollisionObject* o, ObjectInfo& info, int group, int mask) {
    info.parked = false;
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    // Coming from far away, the bounds update is a teleport: the broadphase finds new pairs.
    world_->updateSingleAabb(o);
}

// Decides the pairs of an object again although it stays where it is. The caller must have written
// the new layer or flags into the info first, since the filter reads them there.
void BulletWorld::Refilter(btCollisionObject* o) {
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!proxy) return;
    broadphase_->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, dispatcher_.get());
    // The broadphase only looks for new pairs when a proxy jumps: jump away and back.
    btVector3 mn = proxy->m_aabbMin, mx = proxy->m_aabbMax, away(kTeleportAway, kTeleportAway, kTeleportAway);
    // mn and mx are copies, so the second call restores exactly the old bounds however the sums
    // with 1e6 are rounded.
    broadphase_->setAabb(proxy, mn + away, mx + away, dispatcher_.get());
    broadphase_->setAabb(proxy, mn, mx, dispatcher_.get());
}

// Must run before an object is freed: the list holds plain pointers, and Step follows them after
// the simulation.
void BulletWorld::ForgetObject(const btCollisionObject* o) {
    if (o) sleepAfterStep_.erase(std::remove(sleepAfterStep_.begin(), sleepAfterStep_.end(), o), sleepAfterStep_.end());
}

// The library does not test a pair when both sides sleep, so an object that moved or changed has
// to be awake for its pairs to be looked at. A dynamic body then falls asleep by the usual rules.
// Statics, followers and kinematic bodies are noted in the list and put back to sleep by Step;
// being noted twice does no harm.
void BulletWorld::WakeForOneStep(btCollisionObject* o) {
    const ObjectInfo& info = InfoOf(o);
    if (info.isDynamic) {
        o->activate(true);
        return;
    }
    o->forceActivationState(ACTIVE_TAG);
    sleepAfterStep_.push_back(o);
}

// ------------------------------------------------------------------ bodies

void BulletWorld::ApplyBodyFlags(BodyRecord& r) {
    const RigidBody& c = *r.rigidBody;
    btRigidBody& b = *r.body;
    // Setting a mass of 0 further down raises the static flag inside the library, so both flags
    // are cleared before the kind is chosen again.
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    r.kinematic = c.isKinematic();
    r.info.isDynamic = !r.kinematic;
    if (r.kinematic) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(0, btVector3(0, 0, 0));
    } else {
        b.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        // To the library a mass of 0 means immovable, so a component mass of 0 becomes 0.0001.
        float mass = std::max(c.mass(), kMinDimension);
        b.getCollisionShape()->calculateLocalInertia(mass, inertia);
        b.setMassProps(mass, inertia);
    }
    b.updateInertiaTensor();
    if (c.useGravity() && !r.kinematic) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Has to follow setMassProps: the library stores gravity as a force, the acceleration
        // times the mass set at that moment.
        b.setGravity(world_->getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    uint32_t k = c.constraints();
    // A set bit freezes its axis: FreezePositionY alone gives a linear factor of (1, 0, 1).
    auto free = [&](uint32_t bit) { return (k & bit) ? 0.0f : 1.0f; };
    b.setLinearFactor(btVector3(free(RigidBody::FreezePositionX), free(RigidBody::FreezePositionY),
                                free(RigidBody::FreezePositionZ)));
    b.setAngularFactor(btVector3(free(RigidBody::FreezeRotationX), free(RigidBody::FreezeRotationY),
                                 free(RigidBody::FreezeRotationZ)));
    b.setDamping(0, 0);  // drag is applied by the world (the library clamps and rescales it)
    // Gyroscopic terms cost a third of the solver's body set-up and nothing in play shows them.
    b.setFlags(b.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    WakeForOneStep(&b);
}

// Brings the library shape in line with `solids`, the wanted members; `applied` is the list the
// present shape was built from. It returns early when the two match and nothing is dirty. Unplace
// calls it directly, so it must also cope with a body that is not live, for which it merely lets
// go of the old shapes.
void BulletWorld::Rebuild(int32_t bi) {
    BodyRecord& r = *bodies_[size_t(bi)];
    bool dirtyShapes = false;
    for (int32_t h : r.solids) dirtyShapes |= colliders_[size_t(h)]->shapeDirty;
    if (!r.compositionDirty && !dirtyShapes && r.solids == r.applied) return;
    if (!r.live && r.solids != r.applied) {
        // Parked: just stop pointing at shapes that may go away; rebuilt when it goes live.
        if (!r.usesCompound || r.compound->getNumChildShapes() > 0) {
            while (r.compound->getNumChildShapes() > 0)
                r.compound->removeChildShapeByIndex(r.compound->getNumChildShapes() - 1);
            r.body->setCollisionShape(r.compound.get());
            r.usesCompound = true;
            r.applied.clear();
        }
        return;
    }
    if (!r.live) return;
    // Offsets are measured from the pose the library holds, so that pose has to be right before a
    // rebuild; GoLive sets it first for this reason.
    btTransform bodyPose = r.body->getWorldTransform();
    btTransform inv = bodyPose.inverse();
    for (int32_t h : r.solids) {
        ColliderRecord& c = *colliders_[size_t(h)];
        if (c.shapeDirty || !c.shape.shape()) RefreshShape(c);
        c.offset = inv * ColliderPose(c);
    }
    btCollisionShape* shape;
    // One collider sitting at the body's origin is used directly, which saves the compound and
    // lets trigger pairs with this body take the short way in TriggerPair.
    if (r.solids.size() == 1 && IsIdentity(colliders_[size_t(r.solids[0])]->offset)) {
        shape = colliders_[size_t(r.solids[0])]->shape.shape();
        colliders_[size_t(r.solids[0])]->child = -1;
        r.usesCompound = false;
    } else {
        while (r.compound->getNumChildShapes() > 0)
            r.compound->removeChildShapeByIndex(r.compound->getNumChildShapes() - 1);
        // Child i of the compound is entry i of `applied`, and ColliderHandleOf relies on this to
        // turn a child index into a handle.
        for (size_t i = 0; i < r.solids.size(); ++i) {
            ColliderRecord& c = *colliders_[size_t(r.solids[i])];
            r.compound->addChildShape(c.offset, c.shape.shape());
            c.child = int32_t(i);
        }
        shape = r.compound.get();
        r.usesCompound = true;
    }
    r.body->setCollisionShape(shape);
    r.info.empty = r.solids.empty();
    // The collision algorithms cached in the pairs were made for the old shape. The pairs
    // themselves stay, while the algorithms and their contacts are dropped and made anew when next
    // needed.
    if (btBroadphaseProxy* proxy = r.body->getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    r.applied = r.solids;
    r.compositionDirty = false;
    ApplyBodyFlags(r);  // mass properties follow the shape
    world_->updateSingleAabb(r.body.get());
}

// Puts a parked body into play at its component's pose. `live` must be set before Rebuild, which
// otherwise stops after its clean-up.
void BulletWorld::GoLive(int32_t bi) {
    BodyRecord& r = *bodies_[size_t(bi)];
    r.live = true;
    AddLive(bi);
    Transform& t = r.rigidBody->transform();
    btTransform pose = ToBt(t.position(), t.rotation());
    btRigidBody& b = *r.body;
    b.setWorldTransform(pose);
    // With both poses equal, the library does not read the jump from the park place as the speed
    // of a kinematic body.
    b.setInterpolationWorldTransform(pose);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    b.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    // Filters first: the bounds update in Rebuild is the jump from the park place that
    // makes the broadphase look for pairs.
    r.info.layer = uint32_t(r.rigidBody->sceneObject()->layer());
    r.info.parked = false;
    b.getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(r.info.layer);
    b.getBroadphaseHandle()->m_collisionFilterMask = int(matrix_[r.info.layer]);
    // Forces the rebuild even with the same members, since they may have moved relative to the
    // body while it was parked.
    r.compositionDirty = true;
    Rebuild(bi);
    // Comes after Rebuild, which sets the mass and the axis factors that these pushes are scaled
    // by.
    ApplyPending(r);
    r.version = t.version();
    for (int32_t f : r.followers) {
        ColliderRecord& c = *colliders_[size_t(f)];
        btTransform fp = pose * c.offset;
        c.object->setWorldTransform(fp);
        c.object->setInterpolationWorldTransform(fp);
        c.previous = fp;
        c.info.layer = uint32_t(c.collider->sceneObject()->layer());  // pooled objects change layers
        UnparkObject(c.object.get(), c.info, GroupOf(c.info.layer), int(matrix_[c.info.layer]));
        WakeForOneStep(c.object.get());
    }
}

// Takes the body out of play but keeps its members and the followers' offsets for the next GoLive.
// Pairs are ended while the objects are still in place, which also wakes the bodies touching them.
void BulletWorld::Park(int32_t bi) {
    BodyRecord& r = *bodies_[size_t(bi)];
    for (int32_t f : r.followers) {
        EndPairsOf(f);
        ParkObject(colliders_[size_t(f)]->object.get(), colliders_[size_t(f)]->info, f);
    }
    for (int32_t s : r.solids) EndPairsOf(s);
    r.live = false;
    RemoveLive(bi);
    // A move asked for before the park must not take effect after the return.
    r.hasMovePosition = r.hasMoveRotation = false;
    ParkObject(r.body.get(), r.info, bi);
    // A parked body must not be integrated while it waits.
    r.body->setCollisionFlags(r.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
}

// The stored velocity goes in first and the changes are added to it: velocity (2, 0, 0) and change
// (1, 3, 0) with Y frozen give (3, 0, 0). A kinematic body takes the stored velocity but drops
// changes and forces. All stored values are cleared, so nothing is applied twice.
void BulletWorld::ApplyPending(BodyRecord& r) {
    btRigidBody& b = *r.body;
    if (r.hasPendingVelocity) b.setLinearVelocity(ToBt(r.pendingVelocity));
    if (r.hasPendingAngular) b.setAngularVelocity(ToBt(r.pendingAngular));
    if (!r.kinematic) {
        b.setLinearVelocity(b.getLinearVelocity() + ToBt(r.pendingDeltaV) * b.getLinearFactor());
        b.setAngularVelocity(b.getAngularVelocity() + ToBt(r.pendingDeltaW) * b.getAngularFactor());
        b.applyCentralForce(ToBt(r.pendingForce));
        b.applyTorque(ToBt(r.pendingTorque));
    }
    r.hasPendingVelocity = r.hasPendingAngular = false;
    r.pendingVelocity = r.pendingAngular = r.pendingDeltaV = r.pendingDeltaW = r.pendingForce = r.pendingTorque = {};
}

// staticIndex is the record's position in the list, or -1 when it is not in it. This makes adding
// or removing twice harmless and spares removal a search.
void BulletWorld::AddStatic(int32_t h) {
    ColliderRecord& r = *colliders_[size_t(h)];
    if (r.staticIndex >= 0) return;
    r.staticIndex = int32_t(statics_.size());
    statics_.push_back(h);
}

void BulletWorld::RemoveStatic(int32_t h) {
    ColliderRecord& r = *colliders_[size_t(h)];
    if (r.staticIndex < 0) return;
    // Keeps the order of the others: sync order stays the same on every run.
    statics_.erase(statics_.begin() + r.staticIndex);
    // Removing 7 from {4, 7, 9} leaves {4, 9}, and the index of 9 drops from 2 to 1.
    for (size_t i = size_t(r.staticIndex); i < statics_.size(); ++i)
        colliders_[size_t(statics_[i])]->staticIndex = int32_t(i);
    r.staticIndex = -1;
}

void BulletWorld::AddLive(int32_t b) {
    BodyRecord& r = *bodies_[size_t(b)];
    if (r.liveIndex >= 0) return;
    r.liveIndex = int32_t(liveBodies_.size());
    liveBodies_.push_back(b);
}

// Works like RemoveStatic. The order kept here is the one in which bodies are synced and written
// back.
void BulletWorld::RemoveLive(int32_t b) {
    BodyRecord& r = *bodies_[size_t(b)];
    if (r.liveIndex < 0) return;
    liveBodies_.erase(liveBodies_.begin() + r.liveIndex);
    for (size_t i = size_t(r.liveIndex); i < liveBodies_.size(); ++i)
        bodies_[size_t(liveBodies_[i])]->liveIndex = int32_t(i);
    r.liveIndex = -1;
}

void BulletWorld::EndPairsOf(int32_t h) {
    // Comes first, because it reads the touching pairs that the tracker is about to end.
    WakeTouching(h);
    tracker_.EndPairsOf(h);
}

// A sleeping body would stay hanging in the air when the thing it rests on moves or goes away, so
// live dynamic neighbours are woken. Statics have no body and are passed over.
void BulletWorld::WakeTouching(int32_t h) {
    tracker_.ForEachTouching(h, [&](int32_t other) {
        ColliderRecord* r = Record(other);
        if (!r || r->body < 0) return;
        BodyRecord& b = *bodies_[size_t(r->body)];
        if (b.live && !b.kinematic) b.body->activate(true);
    });
}

// ------------------------------------------------------------------ look-ups

int32_t BulletWorld::ColliderHandleOf(const btCollisionObject* o, int child) {
    const ObjectInfo& info = InfoOf(o);
    if (info.collider >= 0) return info.collider;
    if (info.body < 0 || size_t(info.body) >= bodies_.size()) return -1;
    const BodyRecord& b = *bodies_[size_t(info.body)];
    if (!b.rigidBody || b.applied.empty()) return -1;
    if (!b.usesCompound) return b.applied[0];
    return child >= 0 && size_t(child) < b.applied.size() ? b.applied[size_t(child)] : -1;
}

Collider* BulletWorld::ColliderOf(const btCollisionObject* o, int child) {
    ColliderRecord* r = Record(ColliderHandleOf(o, child));
    return r ? r->collider : nullptr;
}

// Poses come from the library, not from the scene transform, so a test made during the step sees
// the shape where it is now. They already contain the collider's local position and rotation, so
// the values in g are replaced, not combined.
ShapeGeometry BulletWorld::GeometryOf(int32_t h) {
    ColliderRecord& r = *colliders_[size_t(h)];
    ShapeGeometry g = r.local;
    btTransform pose;
    if (r.place == ColliderRecord::Place::Standalone)
        pose = r.object->getWorldTransform();
    else if (r.place == ColliderRecord::Place::InBody)
        pose = bodies_[size_t(r.body)]->body->getWorldTransform() * r.offset;
    else
        pose = ColliderPose(r);
    g.position = FromBt(pose.getOrigin());
    g.rotation = FromBt(pose.getRotation());
    return g;
}

// The library's own setter passes over sleeping bodies, so the affected ones get the value here
// and are woken. Bodies that are not live pick it up from the world through ApplyBodyFlags.
void BulletWorld::SetGravity(const Vec3& g) {
    world_->setGravity(ToBt(g));
    for (int32_t bi : liveBodies_) {
        BodyRecord& r = *bodies_[size_t(bi)];
        if (r.kinematic || !r.rigidBody->useGravity()) continue;
        r.body->setGravity(ToBt(g));
        r.body->activate(true);
    }
    for (btRigidBody* b : internalBodies_) {
        if (b->isStaticOrKinematicObject()) continue;
        b->setGravity(ToBt(g));
        b->activate(true);
    }
}

// ------------------------------------------------------------------ internal bodies

void BulletWorld::AddInternalBody(btRigidBody* body, ObjectInfo* info) {
    body->setUserPointer(info);
    info->parked = false;
    info->internal = true;
    world_->addRigidBody(body, GroupOf(info->layer), int(matrix_[info->layer]));
    internalBodies_.push_back(body);
}

void BulletWorld::RemoveInternalBody(btRigidBody* body) {
    ForgetObject(body);
    world_->removeRigidBody(body);
    internalBodies_.erase(std::remove(internalBodies_.begin(), internalBodies_.end(), body), internalBodies_.end());
}

void BulletWorld::UpdateInternalAabbs() {
    for (btRigidBody* b : internalBodies_)
        if (b->isActive()) world_->updateSingleAabb(b);
}

// ------------------------------------------------------------------ the step

void BulletWorld::SyncTransforms() {
    Resolve();
    for (int32_t h : statics_) SyncStatic(*colliders_[size_t(h)]);
    for (int32_t b : liveBodies_) SyncBody(*bodies_[size_t(b)], lastDt_);
}

void BulletWorld::SyncStatic(ColliderRecord& r) {
    const Transform& t = r.collider->transform();
    // A static that has not moved costs one comparison per sync.
    if (t.version() == r.version) return;
    int layer = r.collider->sceneObject()->layer();
    if (Abs(t.lossyScale()) != Abs(r.scale)) RefreshShape(r);
    btTransform pose = ColliderPose(r);
    r.version = t.version();
    r.object->setWorldTransform(pose);
    r.object->setInterpolationWorldTransform(pose);
    if (uint32_t(layer) != r.info.layer) {
        // The pair filter reads this field, so it is written before Refilter asks for new pairs.
        r.info.layer = uint32_t(layer);
        r.object->getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(r.info.layer);
        r.object->getBroadphaseHandle()->m_collisionFilterMask = int(matrix_[r.info.layer]);
        Refilter(r.object.get());
    }
    world_->updateSingleAabb(r.object.get());
    // The sweep starts where the trigger was at the last sync, so `previous` may be overwritten
    // only afterwards.
    if (IsContinuous(r)) Sweep(r, r.previous, pose);
    r.previous = pose;
    WakeForOneStep(r.object.get());
    WakeTouching(r.collider->handle_);
}

// Two kinds of movement arrive here: a changed transform version is a teleport, a stored move
// position or rotation is a motion. With both present, the teleport is applied first and the
// motion starts from it.
void BulletWorld::SyncBody(BodyRecord& r, float /*dt*/) {
    Transform& t = r.rigidBody->transform();
    btRigidBody& b = *r.body;
    bool moved = false;
    if (t.version() != r.version) {
        btTransform pose = ToBt(t.position(), t.rotation());
        b.setWorldTransform(pose);
        b.setInterpolationWorldTransform(pose);  // a teleport: no velocity from the jump
        int layer = r.rigidBody->sceneObject()->layer();
        if (uint32_t(layer) != r.info.layer) {
            r.info.layer = uint32_t(layer);
            b.getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(r.info.layer);
            b.getBroadphaseHandle()->m_collisionFilterMask = int(matrix_[r.info.layer]);
            Refilter(&b);
        }
        for (int32_t f : r.followers) {
            ColliderRecord& c = *colliders_[size_t(f)];
            uint32_t fl = uint32_t(c.collider->sceneObject()->layer());
            if (fl == c.info.layer) continue;
            c.info.layer = fl;
            c.object->getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(fl);
            c.object->getBroadphaseHandle()->m_collisionFilterMask = int(matrix_[fl]);
            Refilter(c.object.get());
        }
        moved = true;
        r.version = t.version();
    }
    if (r.hasMovePosition || r.hasMoveRotation) {
        btTransform target = b.getWorldTransform();
        if (r.hasMovePosition) target.setOrigin(ToBt(r.movePosition));
        if (r.hasMoveRotation) target.setRotation(ToBt(r.moveRotation));
        b.setWorldTransform(target);
        // For a kinematic body the interpolation pose stays behind, and the library turns the gap
        // into a velocity that pushes what it touches: 0.1 units in a step of 0.02 seconds make 5
        // units per second. A dynamic body is just put at the target and gains no speed.
        if (!r.kinematic) b.setInterpolationWorldTransform(target);
        r.hasMovePosition = r.hasMoveRotation = false;
        // Tells WriteBack that the library's pose is newer than the scene's, which is otherwise
        // the leading one for a kinematic body.
        r.movedByHand = true;
        moved = true;
    }
    if (!moved) return;
    if (!r.info.empty) world_->updateSingleAabb(&b);
    WakeForOneStep(&b);
    UpdateFollowers(r, true);
}

// `sweep` is true for moves made before the step and false for poses the library integrated.
// Either way `previous` ends at the new pose, and the next sweep starts there.
void BulletWorld::UpdateFollowers(BodyRecord& r, bool sweep) {
    const btTransform& pose = r.body->getWorldTransform();
    for (int32_t f : r.followers) {
        ColliderRecord& c = *colliders_[size_t(f)];
        btTransform fp = pose * c.offset;
        c.object->setWorldTransform(fp);
        c.object->setInterpolationWorldTransform(fp);
        world_->updateSingleAabb(c.object.get());
        if (sweep && IsContinuous(c)) Sweep(c, c.previous, fp);
        c.previous = fp;
        WakeForOneStep(c.object.get());
    }
}

namespace {

// Every collider a moving trigger's shape crosses on its way, reported as touching.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(BulletWorld& w, const btCollisionObject* self, int32_t selfHandle, const uint32_t* matrix)
        : world(w), self(self), selfHandle(selfHandle), matrix(matrix) {}
    // Replaces the library's group and mask test with the rules of the broadphase filter, so a
    // sweep reports just the pairs that could also form there.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self) return false;
        const ObjectInfo& a = InfoOf(self);
        const ObjectInfo& b = InfoOf(other);
        return BulletWorld::ShouldPair(a, b) && ((matrix[a.layer] >> b.layer) & 1u);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        // For a hit on a compound the library passes the child's index in m_triangleIndex.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        int32_t other = world.ColliderHandleOf(r.m_hitCollisionObject, child);
        if (other >= 0) world.contacts().AddSwept(selfHandle, other, true);
        return m_closestHitFraction;  // unchanged: keep collecting every hit
    }
    BulletWorld& world;
    const btCollisionObject* self;
    int32_t selfHandle;
    const uint32_t* matrix;
};

}  // namespace

void BulletWorld::Sweep(ColliderRecord& r, const btTransform& from, const btTransform& to) {
    // Moves of up to 0.0001 units are not swept. This also keeps `length`, a divisor below, above
    // zero.
    if ((to.getOrigin() - from.getOrigin()).length2() <= kMinDimension * kMinDimension) return;
    int32_t h = r.collider->handle_;
    if (r.local.kind == ShapeGeometry::Kind::Sphere) {
        // Exact and cheap for the usual projectile: the swept sphere against each candidate.
        Vec3 a = FromBt(from.getOrigin()), b = FromBt(to.getOrigin());
        float length = Distance(a, b), radius = r.local.dims.x;
        Vec3 dir = (b - a) / length;
        ForEachAlongSegment(a, b, radius, [&](const ObjectInfo& info, int32_t other) {
            if (other == h || !ShouldPair(r.info, info) || !((matrix_[r.info.layer] >> info.layer) & 1u)) return;
            ShapeGeometry g = GeometryOf(other);
            float t;
            Vec3 n;
            // Both tests are needed: SphereCast reports no hit for a sphere that already overlaps
            // at the start.
            if (g.OverlapsSphere(a, radius) || g.SphereCast(a, dir, radius, length, t, n))
                tracker_.AddSwept(h, other, true);
        });
        return;
    }
    SweepCallback cb(*this, r.object.get(), h, matrix_);
    world_->convexSweepTest(r.shape.shape(), from, to, cb, 0);
}

void BulletWorld::Step(float dt, const std::vector<PhysicsStepHook*>& hooks) {
    lastDt_ = dt;
    CopyLayerMatrix();
    Resolve();
    for (int32_t h : statics_) SyncStatic(*colliders_[size_t(h)]);
    for (int32_t bi : liveBodies_) {
        BodyRecord& r = *bodies_[size_t(bi)];
        // Runs before the awake test because a teleport or a requested move wakes the body.
        SyncBody(r, dt);
        r.awakeBeforeStep = r.body->isActive();
        if (r.kinematic || !r.awakeBeforeStep) continue;
        btRigidBody& b = *r.body;
        const RigidBody& c = *r.rigidBody;
        // A drag of 2 with dt = 0.02 keeps 0.96 of the speed. The clamp at 0 stops a large drag *
        // dt from reversing the motion.
        if (c.drag() > 0) b.setLinearVelocity(b.getLinearVelocity() * std::max(0.0f, 1 - c.drag() * dt));
        if (c.angularDrag() > 0)
            b.setAngularVelocity(b.getAngularVelocity() * std::max(0.0f, 1 - c.angularDrag() * dt));
        r.preStepVelocity = FromBt(b.getLinearVelocity());
    }
    for (size_t i = 0; i < hooks.size(); ++i) hooks[i]->BeforePhysicsStep(dt);
    tracker_.BeginScan();  // trigger pairs report while the step runs, the rest after it
    // With 0 sub-steps the library advances once by the whole dt instead of cutting the time into
    // fixed slices.
    world_->stepSimulation(dt, 0, dt);
    for (btCollisionObject* o : sleepAfterStep_) {
        // A body noted while kinematic may have become dynamic since; it then keeps its own sleep
        // state.
        if (InfoOf(o).isDynamic) continue;
        o->forceActivationState(ISLAND_SLEEPING);
        if (btRigidBody* rb = btRigidBody::upcast(o)) {
            // A resting kinematic body must not drag what lies on it with a stale velocity.
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    // Cleared before WriteBack, which wakes the followers of moved bodies again. Those entries
    // belong to the next step and must survive until then.
    sleepAfterStep_.clear();
    WriteBack();
    for (size_t i = 0; i < hooks.size(); ++i) hooks[i]->AfterPhysicsStep();
    ScanContacts();
    // Needs all samples of the step: TriggerPair added its own during the simulation, ScanContacts
    // the rest. Dispatch follows last, when the new poses are already in the transforms.
    tracker_.Diff(*this);
    tracker_.Dispatch(*this);
}

void BulletWorld::WriteBack() {
    for (int32_t bi : liveBodies_) {
        BodyRecord& r = *bodies_[size_t(bi)];
        btRigidBody& b = *r.body;
        // The scene leads for a kinematic body, so its pose is written back just after a requested
        // move.
        if (r.kinematic) {
            if (!r.movedByHand) continue;
            r.movedByHand = false;
        } else if (!b.isActive() && !r.awakeBeforeStep) {
            continue;  // asleep through the step (one that just fell asleep moved once more)
        }
        const btTransform& pose = b.getWorldTransform();
        Transform& t = r.rigidBody->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Writing the transform changes its version. Taking the new number over keeps the next
        // SyncBody from treating the step's own result as a teleport.
        r.version = t.version();
        if (!r.kinematic) {
            if (!r.info.empty) world_->updateSingleAabb(&b);
            if (!r.followers.empty()) UpdateFollowers(r, false);
        }
    }
}

// Makes one tracker sample from a manifold, using the smallest distance among its points, negative
// for an overlap: points at 0.01 and -0.02 give -0.02. A manifold can outlive its contact points,
// so empty ones are skipped.
void BulletWorld::ScanContacts() {
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        if (InfoOf(m->getBody0()).internal || InfoOf(m->getBody1()).internal) continue;
        // The contact's indices name the child when that side is a compound; ColliderHandleOf
        // ignores them for other objects.
        int32_t a = ColliderHandleOf(m->getBody0(), first.m_index0);
        int32_t b = ColliderHandleOf(m->getBody1(), first.m_index1);
        if (a < 0 || b < 0) continue;  // internal bodies (ragdoll bones) raise no events
        float distance = first.getDistance();
        for (int p = 1; p < points; ++p) distance = std::min(distance, m->getContactPoint(p).getDistance());
        bool trigger = InfoOf(m->getBody0()).isTrigger || InfoOf(m->getBody1()).isTrigger;
        tracker_.AddSample(a, b, distance, trigger, m);
    }
}

// ------------------------------------------------------------------ trigger pairs

namespace {

// What a trigger pair remembers between steps (in the pair's spare word), so a pair whose
// objects both sleep keeps its state without being tested.
enum TriggerState : int { kUnknown = 0, kApart = 1, kNear = 2, kTouching = 3 };
// Distances reported for a sleeping pair without measuring it: this one lies within the stay
// distance, the next is a slight overlap, so the sample falls in the same class as the last real
// test.
constexpr float kNearSample = ContactTracker::kStayDistance * 0.5f;
constexpr float kTouchingSample = -1e-4f;

}  // namespace

// The library calls this for overlapping pairs. The cast holds because the constructor sets the
// callback on a Dispatcher. Pairs that TriggerPair declines go the library's usual way.
void BulletWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    if (static_cast<Dispatcher&>(d).owner.TriggerPair(pair, d)) return;
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

// Gives -1 whenever a compound is in use, even with a single child, because TriggerPair measures
// exactly one shape against one other.
int32_t BulletWorld::SingleCollider(const btCollisionObject* o) const {
    const ObjectInfo& info = InfoOf(o);
    if (info.collider >= 0) return info.collider;
    if (info.body < 0) return -1;
    const BodyRecord& b = *bodies_[size_t(info.body)];
    return b.applied.size() == 1 && !b.usesCompound ? b.applied[0] : -1;
}

// Settles a trigger pair with one distance measurement in place of the narrowphase. True means the
// pair is dealt with and gets no manifold; false hands it to the default callback, whose contacts
// ScanContacts reads later.
bool BulletWorld::TriggerPair(btBroadphasePair& pair, btCollisionDispatcher& d) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const ObjectInfo &i0 = InfoOf(o0), &i1 = InfoOf(o1);
    if ((!i0.isTrigger && !i1.isTrigger) || i0.internal || i1.internal) return false;
    int32_t a = SingleCollider(o0), b = SingleCollider(o1);
    if (a < 0 || b < 0) return false;  // compound bodies go through the narrowphase
    if (pair.m_algorithm) {            // the pair was tested the other way before: drop its manifold
        pair.m_algorithm->~btCollisionAlgorithm();
        d.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
        // The remembered state may date from before the pair changed its route, so a real test is
        // forced below.
        pair.m_internalTmpValue = kUnknown;
    }
    // The library starts a new pair with 0 in this word, so kUnknown must stay 0 for a new pair to
    // be measured at least once.
    int state = pair.m_internalTmpValue;
    float distance = state == kTouching ? kTouchingSample : kNearSample;
    // The library wants no test while both sides sleep. The remembered state is then used again,
    // so a resting overlap is still reported in each step.
    if (d.needsCollision(o0, o1) || state == kUnknown) {
        distance = ShapeDistance(GeometryOf(a), GeometryOf(b));
        // Both limits are inclusive: surfaces that just meet at 0 count as touching, and a gap of
        // exactly kStayDistance is still near.
        state = distance <= 0 ? kTouching : distance <= ContactTracker::kStayDistance ? kNear : kApart;
        pair.m_internalTmpValue = state;
    }
    // Near pairs are reported too, with a positive distance that tells them from touching ones;
    // pairs further apart leave no sample.
    if (state != kApart) tracker_.AddSample(a, b, distance, true, nullptr);
    return true;
}

}  // namespace engine
