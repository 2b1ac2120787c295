// Small static helpers the characters use: re-parenting props, deep child search by name and
// the on-screen test of a world box.
#pragma once
#include <string_view>

#include "engine/core/Bounds.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

class SceneObjectExtension {
public:
    // Under parent (world rotation kept), at local (0, 0, 0) with scale 1, then (de)activated.
    static void ParentAndActivate(engine::SceneObject& go, engine::Transform& parent, bool active);
};

class TransformDeepChildExtension {
public:
    // Breadth-first: aParent itself first, then its children in order, then theirs.
    static engine::Transform* FindDeepChild(engine::Transform& aParent, std::string_view aName);
};

class RendererExtensions {
public:
    // The box intersects all six planes of the camera's view.
    static bool IsVisibleFrom(const engine::Bounds& worldBounds, const engine::Camera& camera);
};
