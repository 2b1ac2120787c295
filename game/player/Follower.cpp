/*
 * OnStart measures the offset once and OnUpdate rewrites the position from the target's; both use
 * target directly, so it must be set before the first start.
 */
#include "game/player/Follower.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"

void Follower::RegisterType() {
    engine::Reflect<Follower>("Follower")
        .Field("target", &Follower::target)
        .Required()
        .Field("KeepOffset", &Follower::KeepOffset);
}

void Follower::OnStart() {
    if (KeepOffset) _offset = target->transform().position() - transform().position();
}

void Follower::OnUpdate() {
    engine::Vec3 p = target->transform().position();
    transform().SetPosition(KeepOffset ? p + _offset : p);
}
