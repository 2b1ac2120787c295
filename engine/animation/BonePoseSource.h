// What a ragdoll reads to follow an animation: the target local pose of a bone, as the animator
// sampled it this frame (whether or not it wrote it to the bone's transform).
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Transform;

class BonePoseSource {
public:
    virtual ~BonePoseSource() = default;
    // False when the bone is not animated. A channel the animation leaves alone (a bone with
    // rotation keys only) comes back as the bone's current local value.
    virtual bool GetTargetLocalPose(const Transform& bone, Vec3& localPosition, Quat& localRotation) const = 0;
    // By path below the animated object ("Armature/Hips/Spine") or, without '/', by bone name.
    virtual bool GetTargetLocalPose(std::string_view bone, Vec3& localPosition, Quat& localRotation) const = 0;
};

}  // namespace engine
