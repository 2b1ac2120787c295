/*
 * Keeps idle objects in one stack per pool, index for index with the pool list, so handing one out
 * is a pop and an activation. OnCreate fills the stacks, instantiate pops from them and destroy
 * pushes back. The way home is the name MakeCopy writes on each copy's PoolObjectTag.
 */
#include "game/level_objects/PoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/PoolObjectTag.h"

void PoolManager::OnCreate() {
    availableObjects.assign(objects.size(), {});
    for (size_t i = 0; i < objects.size(); ++i) {
        const PoolObject& pool = objects[i];
        // A negative count would become a huge size_t, so it is clamped to zero.
        availableObjects[i].reserve(size_t(std::max(pool.BaseCardinality, 0)));
        for (int n = 0; n < pool.BaseCardinality; ++n) {
            engine::SceneObject* copy = MakeCopy(pool, pool.tag);
            if (!copy) break;
            copy->SetActive(false);
            availableObjects[i].emplace_back(copy);
        }
    }
    engine::Log::Info("PoolManager initialized");
}

engine::SceneObject* PoolManager::MakeCopy(const PoolObject& pool, std::string_view tag) const {
    engine::SceneObject* copy = pool.factory ? pool.factory() : pool._templateObject.Instantiate(nullptr);
    if (!copy) return nullptr;
    PoolObjectTag* marker = copy->Get<PoolObjectTag>();
    if (!marker) marker = copy->AddComponent<PoolObjectTag>();
    // This is the requested name, not the pool's: an unknown name served by pool 0 stays unknown,
    // and destroy resolves it to pool 0 again.
    marker->tag = std::string(tag);
    return copy;
}

int PoolManager::IndexByTag(std::string_view tag) const {
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].tag == tag) return int(i);
    // Only a usable index when objects is not empty, which callers check first.
    return 0;
}

engine::SceneObject* PoolManager::instantiate(std::string_view tag) {
    if (objects.empty()) return nullptr;
    size_t i = size_t(IndexByTag(tag));
    auto& stack = availableObjects[i];
    while (!stack.empty()) {
        engine::SceneObject* o = stack.back().Get();
        stack.pop_back();
        if (!o || o->isDestroying()) continue;  // destroyed while idle (a scene unload)
        o->SetActive(true);
        return o;
    }
    if (objects[i].Extensible) return MakeCopy(objects[i], tag);
    return nullptr;
}

void PoolManager::destroy(engine::SceneObject* object) {
    if (!object || objects.empty()) return;
    PoolObjectTag* marker = object->Get<PoolObjectTag>();
    size_t i = size_t(IndexByTag(marker ? std::string_view(marker->tag) : std::string_view()));
    object->SetActive(false);
    object->transform().SetParent(nullptr, true);
    auto& stack = availableObjects[i];
    // A second destroy of an idle object must not stack it twice, or two callers would later
    // receive the same object.
    bool held = std::any_of(stack.begin(), stack.end(), [&](const auto& r) { return r.Get() == object; });
    if (!held) stack.emplace_back(object);
}

void PoolManager::RegisterType() {
    engine::Reflect<PoolManager>("PoolManager").Field("objects", &PoolManager::objects);
}
