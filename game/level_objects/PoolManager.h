// PoolManager: named pools of objects that appear and vanish many times per level
// (projectiles, spent cases, magazines). Every pool is filled when the manager is created,
// so shooting creates no objects. A name no pool has falls back to the first pool.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/level_objects/PoolObject.h"

namespace engine {
class SceneObject;
}

class PoolManager : public Singleton<PoolManager> {
public:
    static void RegisterType();

    std::vector<PoolObject> objects;  // editor-set
    // One stack of idle objects per pool, in the order of `objects`.
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> availableObjects;

    // An object of the pool named tag, active; nullptr when the pool is empty and not extensible.
    engine::SceneObject* instantiate(std::string_view tag);
    // Returns an object to its pool: inactive, at the scene root, on the stack once.
    void destroy(engine::SceneObject* object);
    // Index of the first pool named tag; 0 when none is.
    int IndexByTag(std::string_view tag) const;

    void OnCreate() override;

private:
    engine::SceneObject* MakeCopy(const PoolObject& pool, std::string_view tag) const;
};
