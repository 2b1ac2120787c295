// A reusable list of objects for hierarchy walks (activation, destruction), so toggling
// pooled objects allocates nothing once warm. Leases nest: an OnEnable called from one walk
// may activate other objects and take the next list.
#pragma once

#include <memory>
#include <vector>

namespace engine {

class SceneObject;

class ScratchObjectList {
public:
    ScratchObjectList() {
        auto& pool = Pool();
        if (Depth() == pool.size()) pool.push_back(std::make_unique<std::vector<SceneObject*>>());
        list_ = pool[Depth()++].get();
        list_->clear();
    }
    ~ScratchObjectList() {
        list_->clear();
        --Depth();
    }
    ScratchObjectList(const ScratchObjectList&) = delete;
    ScratchObjectList& operator=(const ScratchObjectList&) = delete;

    std::vector<SceneObject*>& operator*() { return *list_; }
    std::vector<SceneObject*>* operator->() { return list_; }

private:
    static std::vector<std::unique_ptr<std::vector<SceneObject*>>>& Pool() {
        static std::vector<std::unique_ptr<std::vector<SceneObject*>>> pool;
        return pool;
    }
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    std::vector<SceneObject*>* list_;
};

}  // namespace engine
