/*
 * Intialize pairs the prop's joints with the wearer's by name once, and each late update then
 * copies poses across those pairs. It must run after Joints and Character are set, and again if
 * either changes, since the pairs are not refreshed elsewhere.
 */
#include "game/player/character/RigSyncBehaviour.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/player/SceneExtensions.h"

void RigSyncBehaviour::RegisterType() {
    engine::Reflect<RigSyncBehaviour>("RigSyncBehaviour")
        .Field("Joints", &RigSyncBehaviour::Joints)
        .Field("Character", &RigSyncBehaviour::Character)
        .Method("Intialize", &RigSyncBehaviour::Intialize);
}

void RigSyncBehaviour::Intialize() {
    // Starts with empty entries, so old pairs vanish and unmatched joints keep their index.
    _charJoints.assign(Joints.size(), {});
    for (size_t i = 0; i < Joints.size(); ++i) {
        if (!Joints[i] || !Character) continue;
        engine::Transform* match =
            TransformDeepChildExtension::FindDeepChild(Character->transform(), Joints[i]->name());
        if (match) _charJoints[i] = match->sceneObject();
    }
    _initialized = true;
}

void RigSyncBehaviour::OnLateUpdate() {
    if (!_initialized) return;
    for (size_t i = 0; i < Joints.size() && i < _charJoints.size(); ++i) {
        if (!Joints[i] || !_charJoints[i]) continue;
        const engine::Transform& from = _charJoints[i]->transform();
        // World-space values are copied, so the two skeletons may have different parents.
        Joints[i]->transform().SetPositionAndRotation(from.position(), from.rotation());
    }
}
