/*
 * Evaluates one keyframed curve at a given time. Sample finds the two keys around the time, then
 * blends them in the way the key type asks for, giving rotations back as a quaternion.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {

Vec4 FromQuat(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat ToQuat(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

Vec4 AsRotation(AnimationCurve::Keys keys, const Vec4& v) {
    return keys == AnimationCurve::Keys::EulerAngles ? FromQuat(Quat::Euler(v.x, v.y, v.z)) : v;
}

}  // namespace

Vec4 AnimationCurve::Sample(float t) const {
    const bool rotation = keys == Keys::Quaternion || keys == Keys::EulerAngles;
    // An all-zero quaternion is no rotation, so an empty rotation curve yields identity.
    if (times.empty()) return rotation ? Vec4(0, 0, 0, 1) : Vec4();
    // First key whose time is after t: the segment is [hi - 1, hi].
    size_t hi = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    if (hi == 0) return AsRotation(keys, values.front());
    if (hi == times.size() || step) return AsRotation(keys, values[hi - 1]);
    size_t lo = hi - 1;
    float span = times[hi] - times[lo];
    // With keys at 1 s and 3 s, t = 1.5 gives u = 0.25.
    float u = span > kEpsilon ? (t - times[lo]) / span : 1.0f;
    const Vec4& a = values[lo];
    const Vec4& b = values[hi];
    switch (keys) {
        case Keys::Quaternion:
            return FromQuat(Slerp(ToQuat(a), ToQuat(b), u));
        case Keys::EulerAngles:
            // Blended as angles before conversion, so keys of 0 and 360 degrees still make a full
            // turn.
            return AsRotation(keys, Lerp(a, b, u));
        case Keys::Vector3:
        case Keys::Scalar:
            return Lerp(a, b, u);
    }
    return a;
}

}  // namespace engine
