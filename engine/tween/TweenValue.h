// How a tween computes values of each type it can animate, and the typed driver that reads
// and writes the animated property through its getter and setter. Supported value types:
// float, double, int (rounded to the nearest, halves away from zero), Vec2, Vec3, Vec4,
// Color and Quat (spherical, the shortest way; relative rotations are applied on top of the
// start, in the parent's frame: end = by * start).
#pragma once

#include <cmath>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/SmallFunction.h"

namespace engine {

template <class T>
struct TweenValueTraits;  // undefined for a type a tween cannot animate

// Types with + and - and a plain linear blend.
template <class T>
struct LinearTweenValue {
    static T Interpolate(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
};

template <>
struct TweenValueTraits<float> : LinearTweenValue<float> {};
template <>
struct TweenValueTraits<double> : LinearTweenValue<double> {
    static double Interpolate(double a, double b, float t) { return a + (b - a) * double(t); }
};
template <>
struct TweenValueTraits<Vec2> : LinearTweenValue<Vec2> {};
template <>
struct TweenValueTraits<Vec3> : LinearTweenValue<Vec3> {};
template <>
struct TweenValueTraits<Vec4> : LinearTweenValue<Vec4> {};

template <>
struct TweenValueTraits<int> {
    static int Interpolate(int a, int b, float t) {
        return int(std::lround(double(a) + (double(b) - double(a)) * double(t)));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
};

template <>
struct TweenValueTraits<Color> {
    static Color Interpolate(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }
    static Color Add(const Color& a, const Color& b) { return a + b; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
};

template <>
struct TweenValueTraits<Quat> {
    // Slerp clamps t, so overshooting curves (Back, Elastic) stop at the ends for rotations.
    static Quat Interpolate(const Quat& a, const Quat& b, float t) { return Slerp(a, b, t); }
    static Quat Add(const Quat& a, const Quat& delta) { return (delta * a).Normalized(); }
    static Quat Sub(const Quat& a, const Quat& b) { return (a * b.Inverse()).Normalized(); }
};

template <class T, class = void>
struct IsTweenable : std::false_type {};
template <class T>
struct IsTweenable<T, std::void_t<decltype(TweenValueTraits<T>::Interpolate)>> : std::true_type {};

// The type-erased side of a value tween, called by the manager.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value (unless a From value was given) and resolves a relative end.
    virtual void Begin() = 0;
    // Writes the value at the eased progress of the current loop (0 = its start, 1 = its end).
    virtual void Apply(float eased) = 0;
    // Incremental loops: the next loop starts where this one ends.
    virtual void NextLoop() = 0;
    // Back to the first loop's ends (restart); writes nothing.
    virtual void ResetLoops() = 0;
    // A From value; false when its type does not match the tween's.
    virtual bool SetFrom(const void* value, const void* typeTag) = 0;
    virtual bool SetFromNumber(double value) = 0;
    // Writes the From value at once (so nothing shows the old value during a delay).
    virtual void ApplyFrom() = 0;

    bool relative = false;  // the end value is an offset from the start value
    bool additive = false;  // writes only its own change each step, on top of the current value
    bool hasFrom = false;
};

// A unique address per type, for the From type check.
template <class T>
inline constexpr char kTweenTypeTag = 0;

template <class T>
class ValueTweenDriver final : public TweenDriver {
public:
    using Traits = TweenValueTraits<T>;
    using Getter = SmallFunction<T()>;
    using Setter = SmallFunction<void(const T&)>;

    ValueTweenDriver(Getter get, Setter set, const T& end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Begin() override {
        if (!hasFrom) start_ = get_();
        if (relative) end_ = Traits::Add(start_, end_);
        loopStart_ = start_;
        loopEnd_ = end_;
        last_ = start_;
    }
    void Apply(float eased) override {
        T value = eased <= 0.0f   ? loopStart_
                  : eased >= 1.0f ? loopEnd_
                                  : Traits::Interpolate(loopStart_, loopEnd_, eased);
        if (additive) {
            set_(Traits::Add(get_(), Traits::Sub(value, last_)));
        } else {
            set_(value);
        }
        last_ = value;
    }
    void NextLoop() override {
        T change = Traits::Sub(loopEnd_, loopStart_);
        loopStart_ = loopEnd_;
        loopEnd_ = Traits::Add(loopEnd_, change);
    }
    void ResetLoops() override {
        loopStart_ = start_;
        loopEnd_ = end_;
    }
    bool SetFrom(const void* value, const void* typeTag) override {
        if (typeTag != &kTweenTypeTag<T>) return false;
        start_ = *static_cast<const T*>(value);
        hasFrom = true;
        return true;
    }
    bool SetFromNumber(double value) override {
        if constexpr (std::is_arithmetic_v<T>) {
            start_ = std::is_integral_v<T> ? T(std::lround(value)) : T(value);
            hasFrom = true;
            return true;
        } else {
            (void)value;
            return false;
        }
    }
    void ApplyFrom() override {
        if (!additive) set_(start_);
    }

private:
    Getter get_;
    Setter set_;
    T start_{};
    T end_;
    T loopStart_{};
    T loopEnd_{};
    T last_{};
};

}  // namespace engine
