/*
 * Turns the pairs sampled after a physics step into begin and end events and hands them to the
 * components on both sides. A round runs BeginScan, AddSample for each pair found, Diff, then
 * Dispatch; AddSwept may come before BeginScan, because its samples wait in a list of their own
 * until Diff. Diff merges the sorted samples with the sorted touching_ list, queues the
 * differences in events_ and leaves the new list in touching_. Dispatch looks each begin up in
 * that list again, so that a pair ended in the meantime stays silent.
 */
#include "engine/physics/bullet/ContactTracker.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Sized for a busy level so the lists never grow during play.
constexpr size_t kReservedPairs = 1024;

template <class Fn>
void ForEachReceiver(SceneObject* obj, Fn&& fn) {
    // Indexed: a handler may add components; removals are deferred by the engine.
    const auto& list = obj->components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        // The state is checked right before the call, so a component disabled by an earlier
        // handler in this loop is skipped.
        if (c->isActiveAndEnabled()) fn(c);
    }
}

// The object of the collider and, when different, the object carrying its body.
template <class Fn>
void ForEachSideObject(Collider& c, RigidBody* body, Fn&& fn) {
    SceneObject* own = c.sceneObject();
    fn(own);
    if (body && body->sceneObject() != own) fn(body->sceneObject());
}

}  // namespace

SceneObject* Contact::otherObject() const { return collider ? collider->sceneObject() : nullptr; }

ContactTracker::ContactTracker() {
    samples_.reserve(kReservedPairs);
    swept_.reserve(kReservedPairs);
    touching_.reserve(kReservedPairs);
    next_.reserve(kReservedPairs);
    events_.reserve(kReservedPairs);
}

// The smaller handle goes into the upper half, so both orders give one key: (7,3) and (3,7) both
// become 3 << 32 | 7. First() then returns 3 and Second() returns 7.
uint64_t ContactTracker::Key(int32_t a, int32_t b) {
    uint32_t lo = uint32_t(std::min(a, b)), hi = uint32_t(std::max(a, b));
    return (uint64_t(lo) << 32) | hi;
}

void ContactTracker::BeginScan() { samples_.clear(); }

// The manifold is kept by pointer and read in Diff, so it must stay valid and unchanged until
// then. Since Key may swap the handles, a > b records that the manifold's first body is now the
// second of the pair.
void ContactTracker::AddSample(int32_t a, int32_t b, float distance, bool trigger,
                               const btPersistentManifold* manifold) {
    samples_.push_back({Key(a, b), distance, trigger, a > b, manifold});
}

void ContactTracker::AddSwept(int32_t a, int32_t b, bool trigger) {
    // Minus infinity sorts ahead of other samples of the same pair and passes both distance tests
    // in Diff, so the pair counts as touching whatever the end positions are.
    swept_.push_back({Key(a, b), -std::numeric_limits<float>::infinity(), trigger, false, nullptr});
}

ContactTracker::Touch* ContactTracker::Find(uint64_t key) {
    // The binary search needs touching_ sorted by key. Diff builds it in that order, and
    // EndPairsOf only flags entries, which keeps it.
    auto it =
        std::lower_bound(touching_.begin(), touching_.end(), key, [](const Touch& t, uint64_t k) { return t.key < k; });
    return it != touching_.end() && it->key == key ? &*it : nullptr;
}

const ContactTracker::Touch* ContactTracker::Find(uint64_t key) const {
    return const_cast<ContactTracker*>(this)->Find(key);
}

bool ContactTracker::IsTouching(int32_t a, int32_t b) const {
    const Touch* t = Find(Key(a, b));
    return t && !t->dead;
}

void ContactTracker::QueueEnd(const Touch& t) {
    if (!t.delivered) return;  // its begin was never delivered: neither is its end
    Event e{};
    e.key = t.key;
    e.begin = false;
    e.trigger = t.trigger;
    events_.push_back(e);
}

void ContactTracker::QueueBegin(const Sample& s, BulletWorld& world) {
    Event e{};
    e.key = s.key;
    e.begin = true;
    e.trigger = s.trigger;
    if (!s.trigger && s.manifold) {
        const btPersistentManifold* m = s.manifold;
        // Negating the normal for a swapped pair makes it point towards the collider with the
        // lower handle in both cases. The impulse sum below is thus the push on that collider.
        float side = s.flipped ? -1.0f : 1.0f;  // normals of the manifold point towards its first body
        int n = std::min(m->getNumContacts(), Contact::kMaxPoints);
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& p = m->getContactPoint(i);
            ContactPoint& out = e.points[e.pointCount++];
            out.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
            out.normal = FromBt(p.m_normalWorldOnB) * side;
            out.separation = p.getDistance();
            out.impulse = p.getAppliedImpulse();
            e.impulse += out.normal * out.impulse;
        }
        // This is the first collider's velocity as seen from the second, taken from before the
        // solver's response.
        e.relativeVelocity = world.PreStepVelocity(First(s.key)) - world.PreStepVelocity(Second(s.key));
    }
    events_.push_back(e);
}

// Both lists are walked in key order like a merge: a key only in touching_ has ended, one only in
// samples_ may begin, and one in both may stay.
void ContactTracker::Diff(BulletWorld& world) {
    for (const Sample& s : swept_) samples_.push_back(s);
    swept_.clear();
    std::sort(samples_.begin(), samples_.end(), [](const Sample& a, const Sample& b) {
        return a.key != b.key ? a.key < b.key : a.distance < b.distance;
    });
    next_.clear();
    size_t i = 0, j = 0;
    while (i < samples_.size() || j < touching_.size()) {
        // The end of a dead pair was dealt with when it was flagged. Skipping it here also lets
        // the same pair begin afresh if it is sampled again.
        if (j < touching_.size() && touching_[j].dead) {
            ++j;
            continue;
        }
        // The largest value marks a list that has run out, so the other list's keys always compare
        // lower. Two non-negative handles cannot form it.
        uint64_t sk = i < samples_.size() ? samples_[i].key : UINT64_MAX;
        uint64_t tk = j < touching_.size() ? touching_[j].key : UINT64_MAX;
        if (tk < sk) {  // no longer sampled: separated, or the pair left the broadphase
            QueueEnd(touching_[j++]);
            continue;
        }
        const Sample& s = samples_[i];  // the deepest sample of this key comes first
        while (i < samples_.size() && samples_[i].key == sk) ++i;
        if (tk == sk) {
            Touch& t = touching_[j++];
            bool sameKind = t.trigger == s.trigger;
            // At a distance of 0.01 a known pair stays but a new one does not start; at 0.03 the
            // known pair ends. Copying the entry carries its delivered flag along, which its later
            // end depends on.
            if (sameKind && s.distance <= kStayDistance) {
                next_.push_back(t);
                continue;
            }
            QueueEnd(t);
        }
        // After a change of kind the end is already queued, so it is delivered before this begin.
        // At a distance of 0.01 the old kind ends and the new one waits for actual contact.
        if (s.distance <= 0) {
            next_.push_back({s.key, s.trigger, false, false});
            QueueBegin(s, world);
        }
    }
    // next_ was filled in ascending key order, so the list stays sorted for Find. Swapping keeps
    // the memory of both vectors for reuse.
    std::swap(touching_, next_);
}

void ContactTracker::EndPairsOf(int32_t handle) {
    for (Touch& t : touching_) {
        if (t.dead || (First(t.key) != handle && Second(t.key) != handle)) continue;
        QueueEnd(t);
        // Flagging instead of erasing keeps the positions and the order of the list intact, and
        // makes Dispatch skip a begin that is still queued.
        t.dead = true;
    }
}

void ContactTracker::Dispatch(BulletWorld& world) {
    if (dispatching_) return;  // the running dispatch picks up what was queued
    dispatching_ = true;
    // The size is read again on each pass, so events queued by handlers are delivered in this same
    // run.
    for (size_t i = 0; i < events_.size(); ++i) {
        Event e = events_[i];  // copied: handlers may queue more events
        if (e.begin) {
            Touch* t = Find(e.key);
            if (!t || t->dead || t->delivered) continue;
            // The flag must be set before the handlers run. If one of them disables the collider,
            // EndPairsOf then sees a delivered begin and queues the matching end.
            t->delivered = true;
        }
        Deliver(e, world);
    }
    events_.clear();
    dispatching_ = false;
}

void ContactTracker::Deliver(const Event& e, BulletWorld& world) {
    ColliderRecord* ra = world.Record(First(e.key));
    ColliderRecord* rb = world.Record(Second(e.key));
    // Records are looked up at delivery, so an event is dropped if either collider has gone since
    // it was queued.
    if (!ra || !rb || !ra->collider || !rb->collider) return;
    Collider& a = *ra->collider;
    Collider& b = *rb->collider;
    RigidBody* bodyA = world.AttachedBody(a);
    RigidBody* bodyB = world.AttachedBody(b);
    if (e.trigger) {
        auto send = [&](Collider& self, RigidBody* body, Collider& other) {
            ForEachSideObject(self, body, [&](SceneObject* obj) {
                ForEachReceiver(obj, [&](Component* c) {
                    if (e.begin)
                        c->OnTriggerBegin(other);
                    else
                        c->OnTriggerEnd(other);
                });
            });
        };
        send(a, bodyA, b);
        send(b, bodyB, a);
        return;
    }
    Contact ca;
    ca.collider = &b;
    ca.rigidBody = bodyB;
    ca.thisCollider = &a;
    ca.pointCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) {
        ca.points[i] = e.points[i];
        ca.normal += e.points[i].normal;
    }
    ca.normal = ca.normal.Normalized();
    ca.relativeVelocity = e.relativeVelocity;
    ca.impulse = e.impulse;
    // The second side gets the same points with normals, relative velocity and impulse reversed: a
    // normal of (0,1,0) for a becomes (0,-1,0) for b. Separations and impulse sizes stay as they
    // are.
    Contact cb = ca;
    cb.collider = &a;
    cb.rigidBody = bodyA;
    cb.thisCollider = &b;
    for (int i = 0; i < e.pointCount; ++i) cb.points[i].normal = -e.points[i].normal;
    cb.normal = -ca.normal;
    cb.relativeVelocity = -ca.relativeVelocity;
    cb.impulse = -ca.impulse;
    auto send = [&](Collider& self, RigidBody* body, const Contact& c) {
        ForEachSideObject(self, body, [&](SceneObject* obj) {
            ForEachReceiver(obj, [&](Component* comp) {
                if (e.begin)
                    comp->OnContactBegin(c);
                else
                    comp->OnContactEnd(c);
            });
        });
    };
    send(a, bodyA, ca);
    send(b, bodyB, cb);
}

// Touching pairs are forgotten without end events. Called from a handler, it also stops the
// running Dispatch after the current event, as the list is then empty.
void ContactTracker::Clear() {
    samples_.clear();
    swept_.clear();
    touching_.clear();
    next_.clear();
    events_.clear();
}

}  // namespace engine
