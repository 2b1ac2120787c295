// Finds trigger and contact begin/end by comparing the touching collider pairs after each
// step with those of the step before, then delivers them to the components of both objects
// (and of the objects carrying their bodies). Pairs are keyed by collider handles, never by
// addresses, and kept sorted, so the order of events is the same on every run.
//
// A pair starts touching at a distance <= 0 and stays touching while <= kStayDistance
// (hysteresis: rolling and lying shapes would flicker otherwise). A pair whose kind changes
// (a collider switched between trigger and solid) ends as the old kind and begins as the new.
// Events are buffered and delivered after the scan; a pair ended before its begin was
// delivered (its collider disabled by an earlier handler) delivers neither.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Contact.h"

class btPersistentManifold;

namespace engine {

class BulletWorld;

class ContactTracker {
public:
    static constexpr float kStayDistance = 0.02f;

    ContactTracker();

    // --- scan (after a step)
    void BeginScan();
    // Collider handles a and b touch at `distance`; manifold (may be null) gives the points.
    void AddSample(int32_t a, int32_t b, float distance, bool trigger, const btPersistentManifold* manifold);
    // A sweep of a moving trigger crossed b this step: touching for this step at least.
    void AddSwept(int32_t a, int32_t b, bool trigger);
    void Diff(BulletWorld& world);
    void Dispatch(BulletWorld& world);

    // The collider leaves the world: its delivered pairs end (queued), the others vanish.
    void EndPairsOf(int32_t handle);
    bool IsTouching(int32_t a, int32_t b) const;
    // Calls fn(otherHandle) for every collider touching `handle` as of the last scan.
    template <class Fn>
    void ForEachTouching(int32_t handle, Fn&& fn) const {
        for (const Touch& t : touching_) {
            if (t.dead) continue;
            if (First(t.key) == handle)
                fn(Second(t.key));
            else if (Second(t.key) == handle)
                fn(First(t.key));
        }
    }
    bool dispatching() const { return dispatching_; }
    size_t touchingCount() const { return touching_.size(); }
    void Clear();

private:
    struct Sample {
        uint64_t key;
        float distance;
        bool trigger;
        bool flipped;  // the manifold's first body is the pair's second collider
        const btPersistentManifold* manifold;
    };
    struct Touch {
        uint64_t key;
        bool trigger;
        bool delivered;
        bool dead;
    };
    // Contact data seen from the pair's first collider.
    struct Event {
        uint64_t key;
        bool begin;
        bool trigger;
        int pointCount;
        ContactPoint points[Contact::kMaxPoints];
        Vec3 relativeVelocity;
        Vec3 impulse;
    };

    static uint64_t Key(int32_t a, int32_t b);
    static int32_t First(uint64_t key) { return int32_t(key >> 32); }
    static int32_t Second(uint64_t key) { return int32_t(key & 0xFFFFFFFFu); }
    Touch* Find(uint64_t key);
    const Touch* Find(uint64_t key) const;
    void QueueEnd(const Touch& t);
    void QueueBegin(const Sample& s, BulletWorld& world);
    void Deliver(const Event& e, BulletWorld& world);

    std::vector<Sample> samples_;
    std::vector<Sample> swept_;
    std::vector<Touch> touching_;
    std::vector<Touch> next_;
    std::vector<Event> events_;
    bool dispatching_ = false;
};

}  // namespace engine
