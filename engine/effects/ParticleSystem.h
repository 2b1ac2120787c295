// ParticleSystem: emits, moves and draws small camera-facing sprites (muzzle flashes,
// explosions, blood, coins). Simulated every frame by the EffectsSystem (phase 7, headless
// too); drawn in the transparent or additive pass by its material's shader ("Particle" by
// default, soft round sprites). Particles live in a pool sized by main.maxParticles: nothing
// is allocated once the system has played. Random values come from the system's own
// generator, seeded from engine::Random when it first plays, so a seeded run repeats.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/EnumNames.h"
#include "engine/effects/Curve.h"
#include "engine/effects/Gradient.h"
#include "engine/render/RenderComponent.h"

namespace engine {

// A value drawn uniformly between min and max each time it is used.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    static void RegisterType();
};
// A colour blended between min and max by one random fraction.
struct ColorRange {
    Color min = Color::White(), max = Color::White();
    ColorRange() = default;
    ColorRange(const Color& c) : min(c), max(c) {}
    ColorRange(const Color& lo, const Color& hi) : min(lo), max(hi) {}
    static void RegisterType();
};

enum class SimulationSpace : uint8_t { Local, World };
template <>
struct EnumNames<SimulationSpace> {
    static constexpr EnumName<SimulationSpace> values[] = {{SimulationSpace::Local, "Local"},
                                                           {SimulationSpace::World, "World"}};
};

class ParticleSystem : public RenderComponent {
public:
    static void RegisterType();
    static constexpr float kGravity = 9.81f;  // world units / s^2, downwards

    struct Particle {
        Vec3 position;  // in the simulation space
        Vec3 velocity;  // units / s, in the simulation space
        Color startColor;
        float startSize = 1;
        float rotation = 0;  // degrees about the view axis
        float age = 0;       // seconds
        float lifetime = 1;  // seconds
    };

    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle
        bool loop = true;
        bool playOnAwake = true;         // plays when enabled
        FloatRange startLifetime{5.0f};  // seconds
        FloatRange startSpeed{5.0f};     // units / s along the shape's direction
        FloatRange startSize{1.0f};      // world units
        FloatRange startRotation{0.0f};  // degrees
        ColorRange startColor;
        float gravityModifier = 0;  // multiples of kGravity
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
        bool useUnscaledTime = false;  // keeps full speed in slow motion
    };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int minCount = 30, maxCount = 30;
        int cycles = 1;          // how many times it fires
        float interval = 0.01f;  // seconds between cycles
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles / s
        std::vector<Burst> bursts;
    };
    enum class Shape : uint8_t { Cone, Sphere, Hemisphere, Point };
    struct ShapeModule {
        bool enabled = true;
        // Cone: from a disc of `radius` around the local +z axis, directions within `angle`
        // degrees of it. Sphere / Hemisphere (+z half): from inside `radius`, outwards.
        Shape shape = Shape::Cone;
        float radius = 1.0f;
        float angle = 25.0f;
    };
    struct SizeOverLifetime {
        bool enabled = false;
        Curve size;  // multiplies the start size over the normalised age
    };
    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;  // multiplies the start colour over the normalised age
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetime sizeOverLifetime;
    ColorOverLifetime colorOverLifetime;
    uint32_t randomSeed = 0;  // 0: drawn from engine::Random when first played

    ~ParticleSystem() override;

    // Start emitting (from the start of the cycle unless already playing). withChildren also
    // plays the active particle systems below this object.
    void Play(bool withChildren = true);
    // Stop emitting; live particles finish their lives.
    void Stop(bool withChildren = true);
    // Remove every live particle (emission state is unchanged).
    void Clear(bool withChildren = true);
    // Emit count particles now, playing or not.
    void Emit(int count);
    // Advances the system by dt seconds (the EffectsSystem calls it each frame).
    void Simulate(float dt);

    // True from Play() until Stop(), or until a non-looping cycle has ended and its last
    // particle died. Particles left by Stop() still move and draw while it is false.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return particles_; }

    Bounds bounds() const override { return bounds_; }
    void AppendGeometry(const ViewInfo& view, std::vector<EffectVertex>& out) const override;
    std::string_view defaultShader() const override { return "Particle"; }

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Fn>
    void ForEachInChildren(Fn&& fn);
    void EnsurePool();
    void EmitOne();
    void Age(float dt);
    void RunEmission(float from, float to);
    void UpdateBounds();
    float Random01();
    float RandomIn(const FloatRange& r) { return Lerp(r.min, r.max, Random01()); }
    Vec3 RandomUnitVector();

    std::vector<Particle> particles_;
    Bounds bounds_;
    float time_ = 0;
    float rateAccumulator_ = 0;
    uint32_t rng_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool registered_ = false;
};

template <>
struct EnumNames<ParticleSystem::Shape> {
    static constexpr EnumName<ParticleSystem::Shape> values[] = {{ParticleSystem::Shape::Cone, "Cone"},
                                                                 {ParticleSystem::Shape::Sphere, "Sphere"},
                                                                 {ParticleSystem::Shape::Hemisphere, "Hemisphere"},
                                                                 {ParticleSystem::Shape::Point, "Point"}};
};

}  // namespace engine
