/*
 * Numbers the concrete component classes, tests whether an object is active up to its root, and
 * caches the flat list of components until version_ changes.
 */
#include "engine/scene/ComponentIndex.h"

#include <typeindex>
#include <unordered_map>

#include "engine/scene/Engine.h"

namespace engine {

int ComponentIndex::AssignClassId(Component* c) {
    static std::unordered_map<std::type_index, int> ids;
    // The new id is the map's size before insertion, so ids run 0, 1, 2 and can index the table in
    // As.
    auto [at, added] = ids.try_emplace(std::type_index(typeid(*c)), int(ids.size()));
    c->classId_ = at->second;
    return c->classId_;
}

bool ComponentIndex::Reached(const SceneObject* o) {
    for (; o; o = o->parent())
        if (!o->activeInHierarchy() || o->isDestroying()) return false;
    return true;
}

const std::vector<Component*>& ComponentIndex::All() {
    static std::vector<Component*> all;
    // Differs from the initial version_, so the first call builds the list.
    static uint64_t builtAt = ~uint64_t(0);
    if (builtAt != version_) {
        all.clear();
        Engine::Get().ForEachObject(
            [&](SceneObject* o) {
                for (const auto& c : o->components()) all.push_back(c.get());
            },
            true);
        builtAt = version_;
    }
    return all;
}

}  // namespace engine
