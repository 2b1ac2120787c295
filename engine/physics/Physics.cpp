/*
 * Answers ray, sweep and overlap queries against the Bullet broadphase. Each such query fetches
 * the world through World(), which first resolves pending changes, then lets the broadphase pick
 * candidates, filters them with Queryable and runs the exact test on the collider's own geometry.
 * Casts keep the nearest hit, while overlaps go through OverlapCallback, which counts and stores
 * them.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The pointer must be a btCollisionObject whose user pointer is an ObjectInfo; both casts are
// unchecked.
const ObjectInfo& InfoOf(const void* clientObject) {
    return *static_cast<const ObjectInfo*>(static_cast<const btCollisionObject*>(clientObject)->getUserPointer());
}

bool Queryable(const ObjectInfo& info, uint32_t mask, QueryTriggers triggers) {
    if (info.parked || info.internal) return false;
    // Bit n of the mask stands for layer n: layer 3 passes with mask 8 and fails with mask 7. The
    // shift needs a layer below 32.
    if (!((mask >> info.layer) & 1u)) return false;
    return triggers == QueryTriggers::Collide || !info.isTrigger;
}

BulletWorld& World() {
    BulletWorld& w = PhysicsWorld::Get().bullet();
    // Pending enables, disables and shape changes must be in before the broadphase is walked, or
    // the query would answer from the last step alone.
    w.Resolve();
    return w;
}

struct OverlapCallback final : btBroadphaseAabbCallback {
    OverlapCallback(BulletWorld& w, const Vec3& c, float r, Collider** b, int cap, uint32_t m, QueryTriggers t)
        : world(w), center(c), radius(r), buffer(b), capacity(cap), mask(m), triggers(t) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectInfo& info = InfoOf(o);
        if (!Queryable(info, mask, triggers)) return true;
        // An object stands either for one collider or for a body. A body's box may touch the
        // sphere while only some of its colliders do, so each applied collider is tested by
        // itself.
        if (info.collider >= 0) {
            Test(info.collider);
        } else if (BodyRecord* b = info.body >= 0 ? BodyOf(info.body) : nullptr) {
            for (int32_t h : b->applied) Test(h);
        }
        return true;
    }
    BodyRecord* BodyOf(int32_t body) {
        // The index leads to the component and from there to its record; a body without a
        // component yields nullptr and is skipped.
        RigidBody* rb = world.BodyComponent(body);
        return rb ? world.Body(*rb) : nullptr;
    }
    void Test(int32_t h) {
        ColliderRecord* r = world.Record(h);
        // The broadphase compares boxes only, so a shape near a corner of the query box can get
        // this far and still lie outside the sphere.
        if (!r || !r->collider || !world.GeometryOf(h).OverlapsSphere(center, radius)) return;
        // found counts every overlap and count only the stored ones: three overlaps with capacity
        // 2 give found 3 and count 2. CheckSphere passes no buffer and so relies on found.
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

// These three look through the collider pointer when called, so use them while the collider still
// exists; a hit without a collider gives nullptr.
RigidBody* RaycastHit::rigidBody() const { return collider ? collider->attachedRigidbody() : nullptr; }
SceneObject* RaycastHit::sceneObject() const { return collider ? collider->sceneObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace {

// Longer casts are cut here: the segment's far end must stay a finite float for the broadphase
// (an "infinite" ray of 1e30 would overflow and meet nothing). Far beyond any level.
constexpr float kMaxCastDistance = 1.0e5f;

// First collider met by a sphere of `radius` (0: a ray) from `origin` along unit `dir`.
bool Cast(const Vec3& origin, const Vec3& dir, float radius, float maxDistance, RaycastHit& hit, uint32_t mask,
          QueryTriggers triggers) {
    maxDistance = std::min(maxDistance, kMaxCastDistance);
    BulletWorld& w = World();
    // Shrinks with each accepted hit and is handed to the next SphereCast, so later candidates
    // compete only over the distance still open.
    float best = maxDistance;
    Collider* found = nullptr;
    Vec3 normal;
    w.ForEachAlongSegment(origin, origin + dir * maxDistance, radius, [&](const ObjectInfo& info, int32_t h) {
        if (!Queryable(info, mask, triggers)) return;
        float t;
        Vec3 n;
        if (!w.GeometryOf(h).SphereCast(origin, dir, radius, best, t, n)) return;
        // The test on found lets a first hit at exactly the full distance count; after that a tie
        // keeps the earlier candidate.
        if (found && t >= best) return;
        best = t;
        normal = n;
        found = w.Record(h)->collider;
    });
    if (!found) return false;
    hit.collider = found;
    hit.distance = best;
    hit.normal = normal;
    // At the hit the sphere's centre is at distance best, so the touching point is one radius back
    // along the normal. A sphere of radius 0.5 dropped from y = 5 onto a floor at y = 0 stops at
    // best = 4.5, centre y = 0.5, point y = 0.
    hit.point = origin + dir * best - normal * radius;
    return true;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, uint32_t mask,
                      QueryTriggers triggers) {
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || maxDistance <= 0) return false;
    return Cast(origin, dir, 0, maxDistance, hit, mask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                      QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, hit, mask, triggers);
}

bool Physics::SphereCastFromTo(const Vec3& from, const Vec3& to, float radius, RaycastHit& hit, uint32_t mask,
                               QueryTriggers triggers) {
    float length = Distance(from, to);
    // The length is divided by below, so points that nearly coincide count as no movement and
    // report no hit.
    if (length <= kEpsilon || radius < 0) return false;
    return Cast(from, (to - from) / length, radius, length, hit, mask, triggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         uint32_t mask, QueryTriggers triggers) {
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || maxDistance <= 0 || radius < 0) return false;
    return Cast(origin, dir, radius, maxDistance, hit, mask, triggers);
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
