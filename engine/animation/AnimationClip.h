// AnimationClip: keyframed curves over time and the events that fire at given times, as loaded
// from an animator controller file (see AnimatorController.h for the format). A clip knows
// nothing of the objects it animates: each curve names a binding of its controller, and each
// animator resolves the bindings against its own hierarchy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a binding drives on the object found at its path.
enum class AnimatedChannel : uint8_t {
    LocalPosition,     // Transform local position
    LocalRotation,     // Transform local rotation (keyed as a quaternion or as Euler angles)
    LocalScale,        // Transform local scale
    Active,            // SceneObject::SetActive, stepped
    ComponentEnabled,  // Component::SetEnabled of the component of the given registered type, stepped
    Float,             // a float property of an Animatable component
};

// True for the channels that are switched rather than blended.
constexpr bool IsDiscrete(AnimatedChannel c) {
    return c == AnimatedChannel::Active || c == AnimatedChannel::ComponentEnabled;
}

// One animated property of one object, relative to the animator's object. Unique per controller.
struct AnimationBinding {
    std::string path;  // '/'-separated names below the animator's object; "" is the object itself
    AnimatedChannel channel = AnimatedChannel::LocalPosition;
    std::string component;  // registered type name; "" = any (Float) — required for ComponentEnabled
    std::string property;   // Float only: the Animatable property name ("alpha")
};

struct AnimationCurve {
    enum class Keys : uint8_t { Vector3, Quaternion, EulerAngles, Scalar };
    int binding = -1;  // index into the controller's bindings
    Keys keys = Keys::Scalar;
    bool step = false;         // hold each key's value until the next key (always true for discrete channels)
    std::vector<float> times;  // ascending, seconds
    std::vector<Vec4> values;  // one per time: xyz (vectors, degrees for Euler), xyzw (quaternions), x (scalars)

    // The curve's value at time t (clamped to the first/last key). Rotations come out as a
    // quaternion in xyzw whatever the keys were.
    Vec4 Sample(float t) const;
};

// A call made when a clip's time passes `time`: a method registered under `function` on the
// components of the animator's object (see AnimationEventRegistry.h), with optional arguments.
struct AnimationEvent {
    float time = 0;  // seconds
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; > 0 once loaded
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // ascending time
    // curveOfBinding[b]: index into curves of the curve driving binding b, or -1.
    std::vector<int> curveOfBinding;

    const AnimationCurve* CurveFor(int binding) const {
        int c = curveOfBinding[size_t(binding)];
        return c < 0 ? nullptr : &curves[size_t(c)];
    }
};

}  // namespace engine
