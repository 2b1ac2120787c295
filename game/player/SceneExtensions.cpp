/*
 * Helpers for attaching objects, searching a hierarchy and testing visibility; they keep no state
 * between calls.
 */
#include "game/player/SceneExtensions.h"

#include <deque>

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"

void SceneObjectExtension::ParentAndActivate(engine::SceneObject& go, engine::Transform& parent, bool active) {
    // Read before re-parenting: SetParent with false keeps the local values, so the world rotation
    // would otherwise change with the parent.
    engine::Quat worldRotation = go.transform().rotation();
    go.transform().SetParent(&parent, false);
    go.transform().SetRotation(worldRotation);
    go.transform().SetLocalPosition(engine::Vec3::Zero());
    go.transform().SetLocalScale(engine::Vec3::One());
    go.SetActive(active);
}

// Taking from the front and adding at the back visits level by level, so with duplicate names the
// one nearest the root wins. No match gives null.
engine::Transform* TransformDeepChildExtension::FindDeepChild(engine::Transform& aParent, std::string_view aName) {
    std::deque<engine::Transform*> queue{&aParent};
    while (!queue.empty()) {
        engine::Transform* t = queue.front();
        queue.pop_front();
        if (t->sceneObject()->name() == aName) return t;
        for (int i = 0; i < t->childCount(); ++i) queue.push_back(t->GetChild(i));
    }
    return nullptr;
}

bool RendererExtensions::IsVisibleFrom(const engine::Bounds& worldBounds, const engine::Camera& camera) {
    return engine::TestPlanesAABB(camera.FrustumPlanes(), worldBounds);
}
