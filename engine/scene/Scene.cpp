/*
 * Keeps a scene's ordered, owning list of roots, with lookup by exact name and insertion that
 * resets the object's links.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/ComponentIndex.h"

namespace engine {

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

void Scene::Put(std::unique_ptr<SceneObject> obj, int index) {
    obj->scene_ = this;
    obj->parent_ = nullptr;
    // The default -1 and an index past the end append.
    if (index < 0 || size_t(index) >= roots_.size())
        roots_.push_back(std::move(obj));
    else
        roots_.insert(roots_.begin() + index, std::move(obj));
    ComponentIndex::Touch();
}

}  // namespace engine
