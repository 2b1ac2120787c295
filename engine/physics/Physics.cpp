#include "engine/physics/Physics.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A sweep that starts this close to a collider counts as starting inside it.
constexpr float kStartFraction = 1e-4f;

const ObjectInfo& InfoOf(const void* clientObject) {
    return *static_cast<const ObjectInfo*>(static_cast<const btCollisionObject*>(clientObject)->getUserPointer());
}

bool Queryable(const ObjectInfo& info, uint32_t mask, QueryTriggers triggers) {
    if (info.parked || info.internal) return false;
    if (!((mask >> info.layer) & 1u)) return false;
    return triggers == QueryTriggers::Collide || !info.isTrigger;
}

BulletWorld& World() {
    BulletWorld& w = PhysicsWorld::Get().bullet();
    w.Resolve();
    return w;
}

struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(uint32_t m, QueryTriggers t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Queryable(InfoOf(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    uint32_t mask;
    QueryTriggers triggers;
    int child = -1;
    btVector3 normal{0, 0, 0};
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(BulletWorld& w, const Vec3& o, float r, uint32_t m, QueryTriggers t)
        : world(w), origin(o), radius(r), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Queryable(InfoOf(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        int c = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        int32_t h = world.ColliderHandleOf(r.m_hitCollisionObject, c);
        if (h < 0) return m_closestHitFraction;
        if (r.m_hitFraction <= kStartFraction && world.GeometryOf(h).OverlapsSphere(origin, radius))
            return m_closestHitFraction;  // overlapping at the start: not a hit of this cast
        m_closestHitFraction = r.m_hitFraction;
        handle = h;
        point = r.m_hitPointLocal;
        normal = r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    BulletWorld& world;
    Vec3 origin;
    float radius;
    uint32_t mask;
    QueryTriggers triggers;
    int32_t handle = -1;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

struct OverlapCallback final : btBroadphaseAabbCallback {
    OverlapCallback(BulletWorld& w, const Vec3& c, float r, Collider** b, int cap, uint32_t m, QueryTriggers t)
        : world(w), center(c), radius(r), buffer(b), capacity(cap), mask(m), triggers(t) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectInfo& info = InfoOf(o);
        if (!Queryable(info, mask, triggers)) return true;
        if (info.collider >= 0) {
            Test(info.collider);
        } else if (BodyRecord* b = info.body >= 0 ? BodyOf(info.body) : nullptr) {
            for (int32_t h : b->applied) Test(h);
        }
        return true;
    }
    BodyRecord* BodyOf(int32_t body) {
        RigidBody* rb = world.BodyComponent(body);
        return rb ? world.Body(*rb) : nullptr;
    }
    void Test(int32_t h) {
        ColliderRecord* r = world.Record(h);
        if (!r || !r->collider || !world.GeometryOf(h).OverlapsSphere(center, radius)) return;
        ++found;
        if (buffer && count < capacity) buffer[count++] = r->collider;
    }
    BulletWorld& world;
    Vec3 center;
    float radius;
    Collider** buffer;
    int capacity;
    uint32_t mask;
    QueryTriggers triggers;
    int count = 0;
    int found = 0;
};

}  // namespace

RigidBody* RaycastHit::rigidBody() const { return collider ? collider->attachedRigidbody() : nullptr; }
SceneObject* RaycastHit::sceneObject() const { return collider ? collider->sceneObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, uint32_t mask,
                      QueryTriggers triggers) {
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || maxDistance <= 0) return false;
    BulletWorld& w = World();
    Vec3 to = origin + dir * maxDistance;
    RayCallback cb(mask, triggers);
    w.dynamics().rayTest(ToBt(origin), ToBt(to), cb);
    if (!cb.hasHit()) return false;
    Collider* c = w.ColliderOf(cb.m_collisionObject, cb.child);
    if (!c) return false;
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(cb.normal).Normalized();
    hit.collider = c;
    return true;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                      QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, hit, mask, triggers);
}

bool Physics::SphereCastFromTo(const Vec3& from, const Vec3& to, float radius, RaycastHit& hit, uint32_t mask,
                               QueryTriggers triggers) {
    float length = Distance(from, to);
    if (length <= kEpsilon || radius <= 0) return false;
    BulletWorld& w = World();
    btSphereShape sphere(radius);
    SweepCallback cb(w, from, radius, mask, triggers);
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
    w.dynamics().convexSweepTest(&sphere, a, b, cb, 0);
    if (cb.handle < 0) return false;
    hit.collider = w.Record(cb.handle)->collider;
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = FromBt(cb.point);
    hit.normal = FromBt(cb.normal).Normalized();
    return hit.collider != nullptr;
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         uint32_t mask, QueryTriggers triggers) {
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0) return false;
    return SphereCastFromTo(origin, origin + dir * maxDistance, radius, hit, mask, triggers);
}

int Physics::OverlapSphere(const Vec3& center, float radius, Collider** buffer, int capacity, uint32_t mask,
                           QueryTriggers triggers) {
    if (radius < 0 || capacity < 0) return 0;
    BulletWorld& w = World();
    OverlapCallback cb(w, center, radius, buffer, capacity, mask, triggers);
    btVector3 r(radius, radius, radius);
    w.dynamics().getBroadphase()->aabbTest(ToBt(center) - r, ToBt(center) + r, cb);
    return cb.count;
}

bool Physics::CheckSphere(const Vec3& center, float radius, uint32_t mask, QueryTriggers triggers) {
    if (radius < 0) return false;
    BulletWorld& w = World();
    OverlapCallback cb(w, center, radius, nullptr, 0, mask, triggers);
    btVector3 r(radius, radius, radius);
    w.dynamics().getBroadphase()->aabbTest(ToBt(center) - r, ToBt(center) + r, cb);
    return cb.found > 0;
}

Vec3 Physics::ClosestPoint(const Vec3& point, const Collider& collider) { return collider.ClosestPoint(point); }

Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vec3& g) { PhysicsWorld::Get().SetGravity(g); }
void Physics::SyncTransforms() { PhysicsWorld::Get().bullet().SyncTransforms(); }

}  // namespace engine
