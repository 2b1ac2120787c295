#include "game/autoplay/JumpPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneObject.h"
#include "game/autoplay/BotSight.h"
#include "game/autoplay/RecoilArc.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"

namespace {

constexpr float kFineSpreadDegrees = 360.0f / JumpPlanner::kCoarseAims;  // the fine pass covers one coarse gap
constexpr float kSteadyProbeDegrees = 1.5f;
constexpr float kBodyHalfHeight = 1.0f;  // the player's capsule: 2 high, its centre 1 above the feet
constexpr int kMaxDeflections = 4;       // an arc that keeps hitting walls is too uncertain
constexpr float kContactGap = 0.01f;     // the body is put this far off a wall it slides on

engine::Vec2 AimAt(float degrees) {
    float r = degrees * engine::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

float AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }

// The capsule standing at `feet` comes within kObstacleKeepAway of a saw (a trigger tagged
// Obstacle).
bool NearObstacle(const engine::Vec3& feet) {
    constexpr int kCapacity = 8;
    engine::Collider* found[kCapacity];
    engine::Vec3 center = feet + engine::Vec3{0, kBodyHalfHeight, 0};
    int n = engine::Physics::OverlapSphere(center, kBodyHalfHeight + JumpPlanner::kObstacleKeepAway, found, kCapacity,
                                           engine::LayerMask::kAll, engine::QueryTriggers::Collide);
    for (int i = 0; i < n; ++i)
        if (found[i]->isTrigger() && found[i]->sceneObject()->CompareTag("Obstacle")) return true;
    return false;
}

bool IsFloorLayer(int layer) {
    static const uint32_t floors = engine::LayerMask::GetMask({"Ground", "Platform", "PlayerPlatform"});
    return layer >= 0 && layer < 32 && (floors & (1u << layer)) != 0;
}

}  // namespace

// Walls and ceilings deflect the body (it slides on); a floor of the landing layers ends the
// flight; an enemy's body, a deadly obstacle or a top the player cannot land on (not a ground
// or platform layer) rejects the arc.
std::optional<JumpPlanner::Landing> JumpPlanner::Fly(const Launch& launch, engine::Vec2 aim, bool* deadly) {
    if (deadly) *deadly = false;
    auto fatal = [deadly]() -> std::optional<Landing> {
        if (deadly) *deadly = true;
        return std::nullopt;
    };
    engine::Vec3 foot{0, kFootHeight, 0};
    RecoilArc arc(launch.feet + foot, RecoilArc::LaunchVelocity(launch.velocity, aim, launch.recoil), launch.gravity,
                  launch.recoil, launch.step);
    uint32_t mask = BotSight::SolidMask();
    float radius = engine::Physics::CheckSphere(arc.position(), kFootRadius, mask, engine::QueryTriggers::Ignore)
                       ? kThinFootRadius
                       : kFootRadius;
    int deflections = 0;
    while (arc.elapsed() < kMaxFlightSeconds) {
        engine::Vec3 from = arc.position();
        for (int i = 0; i < kStepsPerSweep; ++i) arc.Advance();
        if (NearObstacle(arc.position() - foot)) return fatal();
        engine::RaycastHit hit;
        if (!engine::Physics::SphereCastFromTo(from, arc.position(), radius, hit, mask, engine::QueryTriggers::Collide))
            continue;
        engine::SceneObject* o = hit.sceneObject();
        if (!o) return std::nullopt;
        if (hit.collider && hit.collider->isTrigger()) {
            if (o->CompareTag("Obstacle")) return fatal();  // a saw: deadly on touch
            // Other triggers do not stop the body; look past this one for something solid.
            if (!engine::Physics::SphereCastFromTo(from, arc.position(), radius, hit, mask,
                                                   engine::QueryTriggers::Ignore))
                continue;
            o = hit.sceneObject();
            if (!o) return std::nullopt;
        }
        if (o->CompareTag("Enemy") || o->GetInParent<EnemyController>()) return std::nullopt;
        engine::Vec3 dir = (arc.position() - from).Normalized();
        engine::Vec3 contact = from + dir * hit.distance;
        if (hit.normal.y >= kFloorNormalY) {
            if (!IsFloorLayer(o->layer())) return std::nullopt;
            Landing l;
            l.aim = aim;
            l.feet = contact - foot;
            if (NearObstacle(l.feet)) return fatal();
            l.seconds = arc.elapsed();
            l.floor = hit.collider;
            return l;
        }
        if (++deflections > kMaxDeflections) return std::nullopt;
        arc.Deflect(contact + hit.normal * kContactGap, hit.normal);
    }
    return std::nullopt;
}

std::optional<JumpPlanner::Landing> JumpPlanner::Scored(const Launch& launch, engine::Vec2 aim,
                                                        const std::vector<EnemyController*>& enemies) const {
    if (aimable && !aimable(aim)) return std::nullopt;
    std::optional<Landing> l = Fly(launch, aim);
    if (!l || engine::Distance(l->feet, launch.feet) < kMinHop) return std::nullopt;
    engine::Vec3 pivot = l->feet + engine::Vec3{0, BotSight::kPivotHeight, 0};
    BotSight::Seen seen;
    if (seenFrom) seen = [this, feet = l->feet](const engine::Vec3& p) { return seenFrom(feet, p); };
    l->nearest = std::numeric_limits<float>::max();
    for (EnemyController* e : enemies) {
        // A stabber's knife kills at close range: no landing within its reach.
        bool stabber = e->_attackKind == EnemyController::AttackKind::Stabber;
        if (stabber && engine::Distance(l->feet, e->transform().position()) < kStabberKeepAway) return std::nullopt;
        if (BotSight::ClearShot(pivot, *e, seen)) ++l->visible;
        l->nearest = std::min(l->nearest, engine::Distance(l->feet, e->transform().position()));
    }
    if (enemies.empty()) l->nearest = 0;
    l->score = kVisibleWeight * float(l->visible) - l->nearest - kFlightPenalty * l->seconds;
    float angle = AngleOf(aim);
    bool steady = true;
    for (float side : {-kSteadyProbeDegrees, kSteadyProbeDegrees}) {
        std::optional<Landing> n = Fly(launch, AimAt(angle + side));
        steady = steady && n && n->floor == l->floor;
    }
    if (steady) l->score += kSteadyBonus;
    for (ExplosiveBarrelBehaviour* b : engine::FindAll<ExplosiveBarrelBehaviour>())
        if (engine::Distance(b->transform().position(), l->feet) < b->explosionRadius) l->score -= kBarrelPenalty;
    for (const engine::Vec3& v : visited_)
        if (engine::Distance(v, l->feet) < kRevisitRadius) l->score -= kRevisitPenalty;
    return l;
}

std::optional<JumpPlanner::Landing> JumpPlanner::Plan(const Launch& launch,
                                                      const std::vector<EnemyController*>& enemies) {
    std::optional<Landing> best;
    std::vector<Landing> candidates;
    auto consider = [&](float degrees) {
        std::optional<Landing> l = Scored(launch, AimAt(degrees), enemies);
        if (!l) return;
        candidates.push_back(*l);
        if (!best || l->score > best->score) best = l;
    };
    for (int i = 0; i < kCoarseAims; ++i) consider(360.0f * float(i) / kCoarseAims);
    if (!best) return best;
    // Nothing in sight from any landing: rank the landings by the best jump onwards from each,
    // so that the bot climbs towards enemies two jumps away.
    if (best->visible == 0) best = BestOnwards(launch, candidates, enemies).value_or(*best);
    float center = AngleOf(best->aim);
    for (int i = 1; i <= kFineAims; ++i) {
        float offset = kFineSpreadDegrees * float(i) / float(kFineAims + 1);
        std::optional<Landing> l = Scored(launch, AimAt(center - offset), enemies);
        std::optional<Landing> r = Scored(launch, AimAt(center + offset), enemies);
        // The fine pass only sharpens a landing that already has enemies in sight.
        for (const std::optional<Landing>& c : {l, r})
            if (c && c->visible > 0 && c->score > best->score) best = c;
    }
    return best;
}

std::optional<JumpPlanner::Landing> JumpPlanner::BestOnwards(const Launch& launch, std::vector<Landing>& candidates,
                                                             const std::vector<EnemyController*>& enemies) const {
    std::sort(candidates.begin(), candidates.end(),
              [](const Landing& a, const Landing& b) { return a.score > b.score; });
    if (candidates.size() > size_t(kOnwardCandidates)) candidates.resize(size_t(kOnwardCandidates));
    JumpPlanner onward;  // no finger limit: the screen will have moved
    onward.seenFrom = seenFrom;
    std::optional<Landing> best;
    float bestScore = 0;
    for (const Landing& c : candidates) {
        Launch next = launch;
        next.feet = c.feet;
        next.velocity = {};
        float top = -std::numeric_limits<float>::max();
        for (int i = 0; i < kOnwardAims; ++i) {
            std::optional<Landing> l = onward.Scored(next, AimAt(360.0f * float(i) / kOnwardAims), enemies);
            if (l) top = std::max(top, l->score);
        }
        float score = std::max(top - kOnwardPenalty, c.score);
        if (!best || score > bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

void JumpPlanner::RememberLanding(const engine::Vec3& feet) { visited_.push_back(feet); }
