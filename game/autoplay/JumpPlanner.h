// JumpPlanner: picks the shot whose recoil carries the player to a better place. It tries aims
// all round, flies each recoil arc through the level (spheres at the player's feet and head
// swept step by step, then the slide after the touchdown), keeps the arcs that come to rest on
// top of a floor without touching a saw, a barrel or an enemy (nor a shot that sets off a
// barrel by the player), and scores each landing: enemies in a clear line of fire from there
// first, then nearness to the nearest enemy, a steady landing (the neighbouring aims land on
// the same floor), room from the level's bounds and freshness (places landed on before score
// less). Reads the world only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class EnemyController;
class PlanSnapshot;

class JumpPlanner {
public:
    static constexpr int kCoarseAims = 48;            // aims tried all round
    static constexpr int kFineAims = 6;               // aims tried on each side of the best coarse one
    static constexpr float kMaxFlightSeconds = 4.0f;  // arcs longer than this are given up
    static constexpr int kStepsPerSweep = 3;          // physics steps covered by one sweep
    // The foot sphere, a little inside the capsule's 0.4; a body resting against a wall would
    // start inside it (a sweep from inside a collider does not see it), so then the thin one.
    static constexpr float kFootRadius = 0.38f;
    static constexpr float kThinFootRadius = 0.3f;
    static constexpr float kFootHeight = 0.4f;        // foot sphere centre above the feet (the capsule's)
    static constexpr float kFloorNormalY = 0.7f;      // steeper surfaces are walls, not floors
    static constexpr float kVisibleWeight = 100.0f;   // score of each enemy in a clear line
    static constexpr float kSteadyBonus = 15.0f;      // neighbouring aims land on the same floor
    static constexpr float kRevisitRadius = 1.0f;     // landings this near a past one are revisits
    static constexpr float kRevisitPenalty = 8.0f;    // per past landing nearby
    static constexpr int kOnwardCandidates = 6;       // landings looked beyond when none has enemies in sight
    static constexpr int kOnwardAims = 24;            // aims tried from each of them
    static constexpr float kOnwardPenalty = 5.0f;     // a second jump's landing counts this much less
    static constexpr float kFlightPenalty = 1.0f;     // per second of flight
    static constexpr float kMinHop = 0.5f;            // landings nearer the start are no jump
    static constexpr float kStabberKeepAway = 3.0f;   // landings nearer a live stabber are deadly
    static constexpr float kObstacleKeepAway = 1.0f;  // the body's clearance from a saw's edge, in flight and landed
    static constexpr float kBarrelPenalty = 50.0f;    // a landing within a barrel's blast
    static constexpr float kBarrelKeepAway = 0.3f;    // the body's clearance from a barrel, in flight and landed
    static constexpr float kEdgeRoom = 1.5f;          // world units kept from a level's bound for aiming
    static constexpr float kEdgePenalty = 150.0f;     // a landing with less room on a side

    struct Launch {
        engine::Vec3 feet;      // the player's position (its feet)
        engine::Vec3 velocity;  // its velocity now
        float recoil = 9;       // recoil speed, also the speed cap (world units per second)
        engine::Vec3 gravity{0, -9.81f, 0};
        float step = 1.0f / 60.0f;  // physics step, seconds
    };
    struct Landing {
        engine::Vec2 aim;   // the unit aim that makes this jump
        engine::Vec3 feet;  // where the feet come to the floor
        float seconds = 0;  // flight time
        int visible = 0;    // enemies in a clear line from there
        float nearest = 0;  // distance to the nearest live enemy
        float score = 0;
        const void* floor = nullptr;  // the collider landed on (identity only)
    };

    // Aims the caller can put a finger on (the finger point fits on the screen); all when empty.
    std::function<bool(engine::Vec2)> aimable;
    // Whether a world point will be on the screen once the player stands at `landing` (the
    // camera follows the player); everywhere when empty.
    std::function<bool(const engine::Vec3& landing, const engine::Vec3& point)> seenFrom;

    // The best landing from `launch` against `enemies` (live), or nullopt when no arc lands.
    std::optional<Landing> Plan(const Launch& launch, const std::vector<EnemyController*>& enemies);
    // Flies one arc; nullopt when it does not come down on a floor safely. `deadly` (when
    // given) tells whether the arc meets a saw or comes down within an obstacle's reach.
    static std::optional<Landing> Fly(const Launch& launch, engine::Vec2 aim, bool* deadly = nullptr);
    // The same for the body flying on with no shot (its aim left zero).
    static std::optional<Landing> Coast(const Launch& launch, bool* deadly = nullptr);

    // Remembers a landing place, so that going back there scores less.
    void RememberLanding(const engine::Vec3& feet);
    void ForgetLandings() { visited_.clear(); }

private:
    static std::optional<Landing> Fly(const Launch& launch, engine::Vec2 aim, bool* deadly, const PlanSnapshot& snap);
    static std::optional<Landing> FlyFrom(const Launch& launch, const engine::Vec3& velocity, bool* deadly,
                                          const PlanSnapshot& snap);
    // A landing with the parts of its score: the base (enemies in sight, nearness, flight) and
    // the penalties, applied in turn after the steady bonus.
    struct Rated {
        Landing landing;
        float base = 0;
        int barrels = 0, edges = 0, revisits = 0;
        bool sighted = false;  // the lines of fire to the enemies were looked along
        bool probed = false;   // the steady probes were flown: with both, the score is exact
    };
    // The lines of fire and the steady probes are left out when even with every enemy in sight
    // and the bonus the score would not beat `mustBeat`.
    std::optional<Rated> Scored(const Launch& launch, engine::Vec2 aim, const std::vector<EnemyController*>& enemies,
                                const PlanSnapshot& snap, float mustBeat) const;
    // Looks along the lines of fire (if not yet), then flies the steady probes if the score
    // could still beat `mustBeat` with the bonus.
    void Resolve(const Launch& launch, Rated& r, const std::vector<EnemyController*>& enemies,
                 const PlanSnapshot& snap, float mustBeat) const;
    static float Base(const Landing& l);
    static float Total(const Rated& r, bool steady);
    static void Probe(const Launch& launch, Rated& r, const PlanSnapshot& snap);
    std::optional<Landing> BestOnwards(const Launch& launch, std::vector<Landing>& candidates,
                                       const std::vector<EnemyController*>& enemies, const PlanSnapshot& snap) const;
    std::vector<engine::Vec3> visited_;
};
