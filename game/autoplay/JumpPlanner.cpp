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
#include "game/autoplay/PlanSnapshot.h"
#include "game/autoplay/RecoilArc.h"
#include "game/enemies/EnemyController.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/LimitController.h"
#include "game/player/PlayerController.h"

namespace {

constexpr float kFineSpreadDegrees = 360.0f / JumpPlanner::kCoarseAims;  // the fine pass covers one coarse gap
constexpr float kSteadyProbeDegrees = 1.5f;
constexpr float kBodyHalfHeight = 1.0f;  // the player's capsule: 2 high, its centre 1 above the feet
constexpr float kBodyRadius = 0.4f;
constexpr int kMaxDeflections = 4;    // an arc that keeps hitting walls is too uncertain
constexpr float kContactGap = 0.01f;  // the body is put this far off a wall it slides on
// From the foot sphere's centre to the head sphere's: both inside the 2-high capsule.
constexpr float kHeadRise = 2 * (kBodyHalfHeight - JumpPlanner::kFootHeight);

engine::Vec2 AimAt(float degrees) {
    float r = degrees * engine::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

float AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }

// The capsule standing at `feet` comes within kObstacleKeepAway of a saw (a trigger tagged
// Obstacle) or within kBarrelKeepAway of a barrel (a touch sets it off).
bool NearObstacle(const engine::Vec3& feet, const PlanSnapshot& snap) {
    constexpr int kCapacity = 32;
    engine::Collider* found[kCapacity];
    engine::Vec3 center = feet + engine::Vec3{0, kBodyHalfHeight, 0};
    constexpr float kSawReach = kBodyHalfHeight + JumpPlanner::kObstacleKeepAway;
    engine::Vec3 sawReach{kSawReach, kSawReach, kSawReach};
    if (snap.SawIn(center - sawReach, center + sawReach)) {
        int n = engine::Physics::OverlapSphere(center, kSawReach, found, kCapacity, engine::LayerMask::kAll,
                                               engine::QueryTriggers::Collide);
        for (int i = 0; i < n; ++i)
            if (found[i]->isTrigger() && found[i]->sceneObject()->CompareTag("Obstacle")) return true;
    }
    // The capsule as three spheres: feet, middle, head.
    constexpr float kBarrelReach = kBodyRadius + JumpPlanner::kBarrelKeepAway;
    engine::Vec3 barrelReach{kBarrelReach, kBarrelReach, kBarrelReach};
    for (float rise : {kBodyRadius, kBodyHalfHeight, 2 * kBodyHalfHeight - kBodyRadius}) {
        engine::Vec3 sphere = feet + engine::Vec3{0, rise, 0};
        if (!snap.BarrelIn(sphere - barrelReach, sphere + barrelReach)) continue;
        int n = engine::Physics::OverlapSphere(sphere, kBarrelReach, found, kCapacity, engine::LayerMask::kAll,
                                               engine::QueryTriggers::Ignore);
        for (int i = 0; i < n; ++i)
            if (found[i]->sceneObject()->GetInParent<ExplosiveBarrelBehaviour>()) return true;
    }
    return false;
}

uint32_t FloorMask() {
    static const uint32_t floors = engine::LayerMask::GetMask({"Ground", "Platform", "PlayerPlatform"});
    return floors;
}

bool IsFloorLayer(int layer) { return layer >= 0 && layer < 32 && (FloorMask() & (1u << layer)) != 0; }

// Friction between the body and a floor: the physics' default 0.5 on both, combined as their
// product. Touching down, the impact's friction takes up to that share of the falling speed off
// the sliding speed; the body then slides on, slowed by that share of gravity, until the speed
// is spent or a wall stops it, or it slides off the floor's edge and falls on.
enum class SlideEnd { Rest, Edge, Deadly };

struct Slide {
    engine::Vec3 feet;
    float speed = 0;  // along x
    float seconds = 0;
};

constexpr float kSlideFriction = 0.25f;
constexpr float kFloorProbe = 0.15f;  // below the feet, the floor still carries the body

// `inReach`: the body has stayed within an obstacle's reach since it set off (see FlyFrom).
SlideEnd SlideOn(Slide& s, float radius, uint32_t mask, float gravity, float step, const PlanSnapshot& snap,
                 bool& inReach) {
    engine::Vec3 foot{0, JumpPlanner::kFootHeight, 0};
    float slowing = kSlideFriction * gravity * step;
    while (std::fabs(s.speed) > PlayerController::kRestSpeed) {
        // A slide is long and straight: probed every few steps, as a flight is swept.
        engine::Vec3 next = s.feet;
        for (int i = 0; i < JumpPlanner::kStepsPerSweep && std::fabs(s.speed) > PlayerController::kRestSpeed; ++i) {
            s.speed = std::fabs(s.speed) <= slowing ? 0 : s.speed - std::copysign(slowing, s.speed);
            next.x += s.speed * step;
            s.seconds += step;
        }
        // The head as well as the feet: a platform's edge at head height stops the body too.
        engine::RaycastHit hit;
        for (float rise : {0.0f, kHeadRise}) {
            engine::Vec3 at = foot + engine::Vec3{0, rise, 0};
            engine::Vec3 r{radius, radius, radius};
            if (rise > 0 && !snap.AnythingIn(engine::Min(s.feet, next) + at - r, engine::Max(s.feet, next) + at + r))
                continue;
            if (engine::Physics::SphereCastFromTo(s.feet + at, next + at, radius, hit, mask,
                                                  engine::QueryTriggers::Ignore) &&
                hit.normal.y < JumpPlanner::kFloorNormalY) {
                engine::SceneObject* o = hit.sceneObject();
                if (o && o->GetInParent<ExplosiveBarrelBehaviour>()) return SlideEnd::Deadly;  // the touch sets it off
                return SlideEnd::Rest;                                                         // against a wall
            }
        }
        s.feet = next;
        bool near = NearObstacle(s.feet, snap);
        inReach = inReach && near;
        if (near && !inReach) return SlideEnd::Deadly;
        if (!engine::Physics::Raycast(s.feet + foot, {0, -1, 0}, JumpPlanner::kFootHeight + kFloorProbe, hit,
                                      FloorMask(), engine::QueryTriggers::Ignore))
            return SlideEnd::Edge;
    }
    return SlideEnd::Rest;
}

// The first thing the body meets moving its foot sphere's centre from `from` to `to`: the foot
// sphere finds floors and walls, a sphere as high as the capsule's top finds ceilings and the
// walls above a ledge. Triggers other than saws are looked past.
struct Contact {
    engine::RaycastHit hit;
    bool saw = false;
};

std::optional<Contact> FirstContact(const engine::Vec3& from, const engine::Vec3& to, float radius, uint32_t mask,
                                    const PlanSnapshot& snap) {
    engine::Vec3 r{radius, radius, radius};
    std::optional<Contact> first;
    for (float rise : {0.0f, kHeadRise}) {
        engine::Vec3 up{0, rise, 0};
        if (!snap.AnythingIn(engine::Min(from, to) + up - r, engine::Max(from, to) + up + r)) continue;
        Contact c;
        if (!engine::Physics::SphereCastFromTo(from + up, to + up, radius, c.hit, mask, engine::QueryTriggers::Collide))
            continue;
        if (c.hit.collider && c.hit.collider->isTrigger()) {
            engine::SceneObject* o = c.hit.sceneObject();
            c.saw = o && o->CompareTag("Obstacle");
            if (!c.saw && !engine::Physics::SphereCastFromTo(from + up, to + up, radius, c.hit, mask,
                                                             engine::QueryTriggers::Ignore))
                continue;
        }
        if (rise > 0 && !c.saw && c.hit.normal.y > 0) continue;  // the body lands on its feet
        if (!first || c.hit.distance < first->hit.distance) first = c;
    }
    return first;
}

// The shot flies on along the aim: a barrel on its line explodes, deadly when the blast reaches
// the body the shot has just thrown. Nothing on the line is trusted to stop the shot first: a
// platform removes it only a frame after the touch, and a shot at an enemy may miss.
bool ShotBlowsUpNearby(const engine::Vec3& feet, engine::Vec2 aim, const PlanSnapshot& snap) {
    constexpr float kBlastSlack = 1.0f;     // the body moves off by about this much before the blast
    constexpr float kLineClearance = 0.8f;  // the shot's sphere and the barrel's radius, and some
    engine::Vec3 body = feet + engine::Vec3{0, kBodyHalfHeight, 0};
    engine::Vec3 pivot = feet + engine::Vec3{0, BotSight::kPivotHeight, 0};
    engine::Vec2 dir = aim.Normalized();
    for (ExplosiveBarrelBehaviour* barrel : snap.barrels()) {
        if (barrel->explosionTriggered) continue;
        engine::Vec3 c = barrel->transform().position();
        if (engine::Distance(c, body) >= barrel->explosionRadius + kBlastSlack) continue;
        engine::Vec2 r = (c - pivot).xy();
        float along = engine::Dot(r, dir);
        if (along > 0 && (r - dir * along).Length() < kLineClearance) return true;
    }
    return false;
}

}  // namespace

// Walls and ceilings deflect the body (it slides on); a floor of the landing layers ends the
// flight; an enemy's body, a deadly obstacle or a top the player cannot land on (not a ground
// or platform layer) rejects the arc.
std::optional<JumpPlanner::Landing> JumpPlanner::Fly(const Launch& launch, engine::Vec2 aim, bool* deadly) {
    return Fly(launch, aim, deadly, PlanSnapshot::Now());
}

std::optional<JumpPlanner::Landing> JumpPlanner::Fly(const Launch& launch, engine::Vec2 aim, bool* deadly,
                                                     const PlanSnapshot& snap) {
    if (ShotBlowsUpNearby(launch.feet, aim, snap)) {
        if (deadly) *deadly = true;
        return std::nullopt;
    }
    std::optional<Landing> l = FlyFrom(launch, RecoilArc::LaunchVelocity(launch.velocity, aim, launch.recoil), deadly,
                                       snap);
    if (l) l->aim = aim;
    return l;
}

std::optional<JumpPlanner::Landing> JumpPlanner::Coast(const Launch& launch, bool* deadly) {
    return FlyFrom(launch, launch.velocity, deadly, PlanSnapshot::Now());
}

std::optional<JumpPlanner::Landing> JumpPlanner::FlyFrom(const Launch& launch, const engine::Vec3& velocity,
                                                         bool* deadly, const PlanSnapshot& snap) {
    if (deadly) *deadly = false;
    auto fatal = [deadly]() -> std::optional<Landing> {
        if (deadly) *deadly = true;
        return std::nullopt;
    };
    engine::Vec3 foot{0, kFootHeight, 0};
    RecoilArc arc(launch.feet + foot, velocity, launch.gravity, launch.recoil, launch.step);
    uint32_t mask = BotSight::SolidMask();
    float radius = engine::Physics::CheckSphere(arc.position(), kFootRadius, mask, engine::QueryTriggers::Ignore)
                       ? kThinFootRadius
                       : kFootRadius;
    int deflections = 0;
    float slideSeconds = 0;
    // A body already standing within an obstacle's reach (a landing or a push put it there) is
    // not doomed by that reach until it has left it: only a touch is deadly on the way out.
    bool inReach = NearObstacle(launch.feet, snap);
    while (arc.elapsed() + slideSeconds < kMaxFlightSeconds) {
        engine::Vec3 from = arc.position();
        for (int i = 0; i < kStepsPerSweep; ++i) arc.Advance();
        bool near = NearObstacle(arc.position() - foot, snap);
        inReach = inReach && near;
        if (near && !inReach) return fatal();
        std::optional<Contact> met = FirstContact(from, arc.position(), radius, mask, snap);
        if (!met) continue;
        if (met->saw) return fatal();  // deadly on touch
        const engine::RaycastHit& hit = met->hit;
        engine::SceneObject* o = hit.sceneObject();
        if (!o) return std::nullopt;
        if (o->CompareTag("Enemy") || o->GetInParent<EnemyController>()) return std::nullopt;
        if (o->GetInParent<ExplosiveBarrelBehaviour>()) return fatal();  // the touch sets it off
        engine::Vec3 dir = (arc.position() - from).Normalized();
        engine::Vec3 contact = from + dir * hit.distance;
        if (hit.normal.y >= kFloorNormalY) {
            if (!IsFloorLayer(o->layer())) return std::nullopt;
            float vx = arc.velocity().x;
            float impact = kSlideFriction * std::max(0.0f, -arc.velocity().y);
            Slide slide{contact - foot, std::fabs(vx) <= impact ? 0 : vx - std::copysign(impact, vx), slideSeconds};
            if (!inReach && NearObstacle(slide.feet, snap)) return fatal();
            SlideEnd end = SlideOn(slide, radius, mask, -launch.gravity.y, launch.step, snap, inReach);
            slideSeconds = slide.seconds;
            if (end == SlideEnd::Deadly) return fatal();
            if (end == SlideEnd::Edge) {
                arc.Resume(slide.feet + foot, {slide.speed, 0, 0});
                continue;
            }
            Landing l;
            l.feet = slide.feet;
            l.seconds = arc.elapsed() + slideSeconds;
            l.floor = hit.collider;
            return l;
        }
        if (++deflections > kMaxDeflections) return std::nullopt;
        arc.Deflect(contact + hit.normal * kContactGap, hit.normal, kSlideFriction);
    }
    return std::nullopt;
}

std::optional<JumpPlanner::Rated> JumpPlanner::Scored(const Launch& launch, engine::Vec2 aim,
                                                      const std::vector<EnemyController*>& enemies,
                                                      const PlanSnapshot& snap, float mustBeat) const {
    if (aimable && !aimable(aim)) return std::nullopt;
    std::optional<Landing> flown = Fly(launch, aim, nullptr, snap);
    if (!flown || engine::Distance(flown->feet, launch.feet) < kMinHop) return std::nullopt;
    Rated r{*flown};
    Landing& l = r.landing;
    l.nearest = std::numeric_limits<float>::max();
    for (EnemyController* e : enemies) {
        // A stabber's knife kills at close range: no landing within its reach.
        bool stabber = e->_attackKind == EnemyController::AttackKind::Stabber;
        if (stabber && engine::Distance(l.feet, e->transform().position()) < kStabberKeepAway) return std::nullopt;
        l.nearest = std::min(l.nearest, engine::Distance(l.feet, e->transform().position()));
    }
    if (enemies.empty()) l.nearest = 0;
    for (ExplosiveBarrelBehaviour* b : snap.barrels())
        if (engine::Distance(b->transform().position(), l.feet) < b->explosionRadius) ++r.barrels;
    // By a level's bound the camera stops following and the body stands at the screen's side,
    // where the finger has no room to aim away from it: the next jumps all go into the side.
    for (const engine::Bounds& b : snap.limits()) {
        float gap = std::max(b.min().x - l.feet.x, l.feet.x - b.max().x);
        if (gap < kEdgeRoom) ++r.edges;
    }
    for (const engine::Vec3& v : visited_)
        if (engine::Distance(v, l.feet) < kRevisitRadius) ++r.revisits;
    // The lines of fire and the steady probes cost sweeps: not looked at for a landing that
    // cannot win even with every enemy in sight and the bonus. Its score (nothing in sight, not
    // steady) then falls short of the exact one, and stays under the score to beat.
    l.visible = int(enemies.size());
    r.base = Base(l);
    if (Total(r, true) > mustBeat) {
        Resolve(launch, r, enemies, snap, mustBeat);
    } else {
        l.visible = 0;
        r.base = Base(l);
        l.score = Total(r, false);
    }
    return r;
}

float JumpPlanner::Base(const Landing& l) {
    return kVisibleWeight * float(l.visible) - l.nearest - kFlightPenalty * l.seconds;
}

void JumpPlanner::Resolve(const Launch& launch, Rated& r, const std::vector<EnemyController*>& enemies,
                          const PlanSnapshot& snap, float mustBeat) const {
    Landing& l = r.landing;
    if (!r.sighted) {
        r.sighted = true;
        engine::Vec3 pivot = l.feet + engine::Vec3{0, BotSight::kPivotHeight, 0};
        BotSight::Seen seen;
        if (seenFrom) seen = [this, feet = l.feet](const engine::Vec3& p) { return seenFrom(feet, p); };
        l.visible = 0;
        for (EnemyController* e : enemies)
            if (BotSight::ClearShot(pivot, *e, seen)) ++l.visible;
        r.base = Base(l);
        l.score = Total(r, false);
    }
    if (!r.probed && Total(r, true) > mustBeat) Probe(launch, r, snap);
}

float JumpPlanner::Total(const Rated& r, bool steady) {
    float score = r.base;
    if (steady) score += kSteadyBonus;
    for (int i = 0; i < r.barrels; ++i) score -= kBarrelPenalty;
    for (int i = 0; i < r.edges; ++i) score -= kEdgePenalty;
    for (int i = 0; i < r.revisits; ++i) score -= kRevisitPenalty;
    return score;
}

// A steady landing: the aims just beside this one land on the same floor.
void JumpPlanner::Probe(const Launch& launch, Rated& r, const PlanSnapshot& snap) {
    r.probed = true;
    float angle = AngleOf(r.landing.aim);
    for (float side : {-kSteadyProbeDegrees, kSteadyProbeDegrees}) {
        std::optional<Landing> n = Fly(launch, AimAt(angle + side), nullptr, snap);
        if (!n || n->floor != r.landing.floor) return;
    }
    r.landing.score = Total(r, true);
}

std::optional<JumpPlanner::Landing> JumpPlanner::Plan(const Launch& launch,
                                                      const std::vector<EnemyController*>& enemies) {
    const PlanSnapshot& snap = PlanSnapshot::Now();
    std::optional<Landing> best;
    std::vector<Rated> rated;
    auto consider = [&](float degrees) {
        std::optional<Rated> r =
            Scored(launch, AimAt(degrees), enemies, snap, best ? best->score : -std::numeric_limits<float>::max());
        if (!r) return;
        rated.push_back(*r);
        if (!best || r->landing.score > best->score) best = r->landing;
    };
    for (int i = 0; i < kCoarseAims; ++i) consider(360.0f * float(i) / kCoarseAims);
    if (!best) return best;
    // Nothing in sight from any landing: rank the landings by the best jump onwards from each,
    // so that the bot climbs towards enemies two jumps away. The ranking needs every landing's
    // exact score.
    if (best->visible == 0) {
        std::vector<Landing> candidates;
        for (Rated& r : rated) {
            Resolve(launch, r, enemies, snap, -std::numeric_limits<float>::max());
            candidates.push_back(r.landing);
        }
        best = BestOnwards(launch, candidates, enemies, snap).value_or(*best);
    }
    float center = AngleOf(best->aim);
    for (int i = 1; i <= kFineAims; ++i) {
        float offset = kFineSpreadDegrees * float(i) / float(kFineAims + 1);
        std::optional<Rated> l = Scored(launch, AimAt(center - offset), enemies, snap, best->score);
        std::optional<Rated> r = Scored(launch, AimAt(center + offset), enemies, snap, best->score);
        // The fine pass only sharpens a landing that already has enemies in sight.
        for (const std::optional<Rated>& c : {l, r})
            if (c && c->landing.visible > 0 && c->landing.score > best->score) best = c->landing;
    }
    return best;
}

std::optional<JumpPlanner::Landing> JumpPlanner::BestOnwards(const Launch& launch, std::vector<Landing>& candidates,
                                                             const std::vector<EnemyController*>& enemies,
                                                             const PlanSnapshot& snap) const {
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
            std::optional<Rated> l = onward.Scored(next, AimAt(360.0f * float(i) / kOnwardAims), enemies, snap, top);
            if (l) top = std::max(top, l->landing.score);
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
