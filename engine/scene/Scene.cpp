#include "engine/scene/Scene.h"

namespace engine {

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject* obj) {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == obj) {
            auto owned = std::move(roots_[i]);
            roots_.erase(roots_.begin() + long(i));
            owned->scene_ = nullptr;
            return owned;
        }
    return nullptr;
}

void Scene::Put(std::unique_ptr<SceneObject> obj, int index) {
    obj->scene_ = this;
    obj->parent_ = nullptr;
    if (index < 0 || size_t(index) >= roots_.size())
        roots_.push_back(std::move(obj));
    else
        roots_.insert(roots_.begin() + index, std::move(obj));
}

}  // namespace engine
