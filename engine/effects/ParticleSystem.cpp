/*
 * Simulates a pool of particles and draws them as camera-facing squares. Simulate ages and moves
 * the live particles, then walks the emission cycle, where RunEmission turns a stretch of time
 * into calls to EmitOne. Play starts a cycle, Stop ends emission but lets live particles finish,
 * and Clear removes them. Positions are kept in world or object space according to
 * main.simulationSpace, and each reader converts them to match. Methods that change the pool
 * outside a step refresh bounds_ afterwards. Enabling registers the object with EffectsSystem, and
 * disabling or destroying it takes it out again.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

constexpr int kVerticesPerParticle = 6;
constexpr int kMaxCyclesPerStep = 64;  // a near-zero duration must not spin a frame away

// A state of zero would stay zero for ever, so the seed must not be zero; a non-zero state never
// becomes zero.
uint32_t XorShift(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

}  // namespace

float ParticleSystem::Random01() {
    // Seeds on the first draw, so a change to randomSeed after that has no effect. The `| 1u`
    // rules out a zero seed.
    if (rng_ == 0) rng_ = randomSeed ? randomSeed : (Random::NextUInt() | 1u);
    // The top 24 bits fit a float exactly, so the result lies in 0..1 and stays below 1.
    return float(XorShift(rng_) >> 8) * (1.0f / 16777216.0f);
}

Vec3 ParticleSystem::RandomUnitVector() {
    // An even z with an even angle spreads directions evenly over the sphere, without crowding at
    // the poles. The max below guards the root against a slightly negative rounding result.
    float z = Random01() * 2.0f - 1.0f;
    float phi = Random01() * 2.0f * kPi;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

template <class Fn>
void ParticleSystem::ForEachInChildren(Fn&& fn) {
    auto visit = [&](auto&& self, SceneObject* o) -> void {
        for (const auto& child : o->children()) {
            // An inactive child hides its whole subtree.
            if (!child->activeInHierarchy()) continue;
            // The walk reaches all depths by itself, so callers pass false to the children; true
            // would visit deeper ones repeatedly.
            if (auto* ps = child->Get<ParticleSystem>()) fn(*ps);
            self(self, child.get());
        }
    };
    if (sceneObject()) visit(visit, sceneObject());
}

void ParticleSystem::EnsurePool() {
    size_t cap = size_t(std::max(main.maxParticles, 0));
    if (particles_.capacity() < cap) particles_.reserve(cap);
}

void ParticleSystem::Play(bool withChildren) {
    EnsurePool();
    // Calling Play on a system that is already emitting does not restart its cycle.
    if (!playing_ || !emitting_) {
        time_ = 0;
        rateAccumulator_ = 0;
        RunEmission(-1.0f, 0.0f);  // bursts at time 0 fire as the system starts
    }
    playing_ = true;
    emitting_ = true;
    UpdateBounds();
    if (withChildren) ForEachInChildren([](ParticleSystem& ps) { ps.Play(false); });
}

void ParticleSystem::Stop(bool withChildren) {
    // Live particles stay in the pool, and Simulate keeps ageing them until they expire.
    playing_ = false;
    emitting_ = false;
    if (withChildren) ForEachInChildren([](ParticleSystem& ps) { ps.Stop(false); });
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    UpdateBounds();
    if (withChildren) ForEachInChildren([](ParticleSystem& ps) { ps.Clear(false); });
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count; ++i) EmitOne();
    UpdateBounds();
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped, not queued, and older ones are not replaced.
    if (int(particles_.size()) >= main.maxParticles) return;
    Vec3 dir{0, 0, 1}, pos;
    if (shape.enabled) {
        switch (shape.shape) {
            case Shape::Cone: {
                // The clamp keeps the tangent finite, as it grows without bound towards 90
                // degrees.
                float a = std::tan(Clamp(shape.angle, 0.0f, 89.0f) * kDeg2Rad);
                // The root spreads points evenly over the disc's area: a draw of 0.25 gives r =
                // 0.5, and that inner circle holds a quarter of the area.
                float phi = Random01() * 2.0f * kPi, r = std::sqrt(Random01());
                Vec2 disc{std::cos(phi) * r, std::sin(phi) * r};
                pos = Vec3{disc.x, disc.y, 0} * shape.radius;
                // The direction leans outwards with distance from the axis: straight ahead at the
                // centre, the full cone angle at the rim.
                dir = Vec3{disc.x * a, disc.y * a, 1}.Normalized();
                break;
            }
            case Shape::Sphere:
            case Shape::Hemisphere:
                dir = RandomUnitVector();
                if (shape.shape == Shape::Hemisphere) dir.z = std::fabs(dir.z);
                // The cube root does the same for volume: a draw of 0.125 gives half the radius,
                // which encloses an eighth of the ball.
                pos = dir * (shape.radius * std::cbrt(Random01()));
                break;
            case Shape::Point:
                dir = RandomUnitVector();
                break;
        }
    }
    Particle p;
    p.velocity = dir * RandomIn(main.startSpeed);
    p.position = pos;
    // World particles are placed once, at birth, so later movement of the object leaves them
    // behind. Local ones keep object coordinates and follow it.
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    // The floor keeps the lifetime above zero, because drawing divides the age by it.
    p.lifetime = std::max(RandomIn(main.startLifetime), kEpsilon);
    p.startSize = RandomIn(main.startSize);
    p.rotation = RandomIn(main.startRotation);
    p.startColor = Lerp(main.startColor.min, main.startColor.max, Random01());
    particles_.push_back(p);
}

void ParticleSystem::Age(float dt) {
    Vec3 g = Vec3{0, -kGravity * main.gravityModifier, 0};
    // Gravity is turned into object space so that it still pulls down in the world when the object
    // is rotated.
    if (main.simulationSpace == SimulationSpace::Local && sceneObject()) g = transform().InverseTransformDirection(g);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put after the swap, so the particle moved into this slot is aged in
            // the same step.
            p = particles_.back();  // order does not matter; keeps the pool packed
            particles_.pop_back();
            continue;
        }
        // Velocity changes first, so the move below already uses the new speed.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

// Emits what the cycle's stretch (from, to] calls for: bursts whose time falls in it and the
// continuous rate.
void ParticleSystem::RunEmission(float from, float to) {
    if (!emission.enabled) return;
    for (const Burst& b : emission.bursts)
        for (int c = 0; c < std::max(b.cycles, 1); ++c) {
            float at = b.time + float(c) * b.interval;
            // Open at the start and closed at the end, so adjoining steps fire a burst once: one
            // at 0.5 belongs to (0.4, 0.5] and not to (0.5, 0.6].
            if (at > from && at <= to && at <= main.duration) {
                int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
                // Both ends are included: for 2 to 4 the product runs from 0 to just under 3,
                // giving 2, 3 or 4. The factor keeps rounding from reaching 5.
                int n = lo + int(Random01() * float(hi - lo + 1) * 0.999999f);
                for (int k = 0; k < n; ++k) EmitOne();
            }
        }
    // The start calls pass from = -1 and to = 0, which catches bursts at time 0 and adds nothing
    // to the continuous rate.
    if (to <= 0) return;
    // The fraction carries over: a rate of 10 over 0.25 s adds 2.5, so two particles appear and
    // 0.5 waits for the next step. Low rates thus work at short frames.
    rateAccumulator_ += std::max(emission.rateOverTime, 0.0f) * (to - std::max(from, 0.0f));
    while (rateAccumulator_ >= 1.0f) {
        EmitOne();
        rateAccumulator_ -= 1.0f;
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Ageing comes before emission, so particles born in this step start at age 0 and are not
    // moved until the next.
    Age(dt);
    float duration = std::max(main.duration, kEpsilon);
    float remaining = dt;
    // A long step may cross the end of a cycle (and, looping, start the next ones).
    for (int cycle = 0; emitting_ && remaining > 0 && cycle < kMaxCyclesPerStep; ++cycle) {
        // With duration 1, time_ 0.9 and dt 0.3, the first pass covers 0.1 and ends the cycle; if
        // looping, the second covers the remaining 0.2 from time 0.
        float step = std::min(remaining, duration - time_);
        RunEmission(time_, time_ + step);
        time_ += step;
        remaining -= step;
        if (time_ < duration) break;
        if (!main.loop) {
            emitting_ = false;
            break;
        }
        time_ = 0;
        RunEmission(-1.0f, 0.0f);
    }
    // A finished system counts as playing until its last particle has expired.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    UpdateBounds();
}

void ParticleSystem::UpdateBounds() {
    bool world = main.simulationSpace == SimulationSpace::World;
    // Local positions are converted so that bounds_ is in world space either way.
    const Mat4* toWorld = world || !sceneObject() ? nullptr : &transform().localToWorldMatrix();
    if (particles_.empty()) {
        bounds_ = Bounds(sceneObject() ? transform().position() : Vec3{}, Vec3::Zero());
        return;
    }
    // The reversed extremes let the first particle set both corners.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    float maxSize = 0;
    for (const Particle& p : particles_) {
        Vec3 w = toWorld ? toWorld->MultiplyPoint3x4(p.position) : p.position;
        lo = Min(lo, w);
        hi = Max(hi, w);
        maxSize = std::max(maxSize, p.startSize);
    }
    float sizeScale = 1.0f;
    if (sizeOverLifetime.enabled) {
        const Curve& curve = sizeOverLifetime.size;
        // Segments are linear, so the largest size lies on a key and no sampling is needed.
        // Starting from 1 means the scale can only widen the bounds.
        if (curve.keys.empty()) sizeScale = std::max(sizeScale, curve.constant);
        for (const Curve::Key& k : curve.keys) sizeScale = std::max(sizeScale, k.value);
    }
    Vec3 pad = Vec3::One() * (maxSize * sizeScale * 0.75f);  // a rotated square reaches sqrt(2)/2
    bounds_ = Bounds::FromMinMax(lo - pad, hi + pad);
}

void ParticleSystem::AppendGeometry(const ViewInfo& view, std::vector<EffectVertex>& out) const {
    bool world = main.simulationSpace == SimulationSpace::World;
    const Mat4& toWorld = transform().localToWorldMatrix();
    for (const Particle& p : particles_) {
        // Age removes particles that reach their lifetime, so t stays below 1.
        float t = p.age / p.lifetime;
        float size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t) : 1.0f);
        Color c = p.startColor * (colorOverLifetime.enabled ? colorOverLifetime.color.Evaluate(t) : Color::White());
        if (size <= 0 || c.a <= 0) continue;
        Vec3 centre = world ? p.position : toWorld.MultiplyPoint3x4(p.position);
        float rad = p.rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        // Turns the camera's right and up axes by the particle's rotation, then halves the size
        // because corners are measured from the centre.
        Vec3 r = (view.right * cs + view.up * sn) * (size * 0.5f);
        Vec3 u = (view.up * cs - view.right * sn) * (size * 0.5f);
        EffectVertex a{centre - r - u, {0, 1}, c}, b{centre + r - u, {1, 1}, c};
        EffectVertex d{centre + r + u, {1, 0}, c}, e{centre - r + u, {0, 0}, c};
        // Two triangles share the diagonal from a to d, with no index buffer, hence six vertices.
        EffectVertex quad[kVerticesPerParticle] = {a, b, d, a, d, e};
        out.insert(out.end(), quad, quad + kVerticesPerParticle);
    }
}

ParticleSystem::~ParticleSystem() {
    // Covers destruction without a prior OnDisable, which would leave EffectsSystem holding a
    // dangling pointer. The engine may already be gone by then, so it is checked first.
    if (registered_ && Engine::Exists())
        if (auto* fx = Engine::Get().FindSystem<EffectsSystem>()) fx->Unregister(this);
}

void ParticleSystem::OnEnable() {
    RenderComponent::OnEnable();
    Engine::Get().System<EffectsSystem>().Register(this);
    registered_ = true;
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    RenderComponent::OnDisable();
    if (auto* fx = Engine::Get().FindSystem<EffectsSystem>()) fx->Unregister(this);
    registered_ = false;
    // Stopping resets the flags, so a later Play begins a new cycle at time 0.
    Stop(false);
    Clear(false);
}

void FloatRange::RegisterType() {
    Reflect<FloatRange>("FloatRange").Field("min", &FloatRange::min).Field("max", &FloatRange::max);
}

void ColorRange::RegisterType() {
    Reflect<ColorRange>("ColorRange").Field("min", &ColorRange::min).Field("max", &ColorRange::max);
}

void ParticleSystem::RegisterType() {
    Reflect<MainModule>("ParticleMain")
        .Field("duration", &MainModule::duration)
        .Field("loop", &MainModule::loop)
        .Field("playOnAwake", &MainModule::playOnAwake)
        .Field("startLifetime", &MainModule::startLifetime)
        .Field("startSpeed", &MainModule::startSpeed)
        .Field("startSize", &MainModule::startSize)
        .Field("startRotation", &MainModule::startRotation)
        .Field("startColor", &MainModule::startColor)
        .Field("gravityModifier", &MainModule::gravityModifier)
        .Field("simulationSpace", &MainModule::simulationSpace)
        .Field("maxParticles", &MainModule::maxParticles)
        .Field("useUnscaledTime", &MainModule::useUnscaledTime);
    Reflect<Burst>("ParticleBurst")
        .Field("time", &Burst::time)
        .Field("minCount", &Burst::minCount)
        .Field("maxCount", &Burst::maxCount)
        .Field("cycles", &Burst::cycles)
        .Field("interval", &Burst::interval);
    Reflect<EmissionModule>("ParticleEmission")
        .Field("enabled", &EmissionModule::enabled)
        .Field("rateOverTime", &EmissionModule::rateOverTime)
        .Field("bursts", &EmissionModule::bursts);
    Reflect<ShapeModule>("ParticleShape")
        .Field("enabled", &ShapeModule::enabled)
        .Field("shape", &ShapeModule::shape)
        .Field("radius", &ShapeModule::radius)
        .Field("angle", &ShapeModule::angle);
    Reflect<SizeOverLifetime>("ParticleSizeOverLifetime")
        .Field("enabled", &SizeOverLifetime::enabled)
        .Field("size", &SizeOverLifetime::size);
    Reflect<ColorOverLifetime>("ParticleColorOverLifetime")
        .Field("enabled", &ColorOverLifetime::enabled)
        .Field("color", &ColorOverLifetime::color);
    // Registers settings only; live particles, the cycle time and the generator state are left
    // out.
    Reflect<ParticleSystem>("ParticleSystem")
        .Base<RenderComponent>()
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("randomSeed", &ParticleSystem::randomSeed);
}

}  // namespace engine
