// Base of a scene component of which one instance is used (the game's managers). Every T
// registers itself while it exists, so reaching the manager never walks the scene:
// - InstanceOrNull(): the first live, active T, or nullptr;
// - Instance(): the same, or else a blank T created on a new object named after the type +
//   " (Singleton)" that survives scene loads (it has none of its scene-set references); the
//   first such creation of each type is logged, since it usually means missing scene wiring.
// One thread only: nothing here is locked.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/core/TypeName.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* InstanceOrNull() {
        for (Singleton* s : Registered())
            if (s->sceneObject() && s->sceneObject()->activeInHierarchy()) return static_cast<T*>(s);
        return nullptr;
    }

    static T* Instance() {
        if (T* live = InstanceOrNull()) return live;
        static bool logged = false;
        if (!logged) {
            logged = true;
            engine::Log::Warning(QualifiedTypeName<T>() + ": none in the scene, a blank one is created");
        }
        engine::SceneObject* holder = engine::CreateObject(QualifiedTypeName<T>() + " (Singleton)");
        engine::KeepAcrossScenes(holder);
        return holder->AddComponent<T>();
    }

protected:
    Singleton() { Registered().push_back(this); }
    ~Singleton() override {
        auto& all = Registered();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }

private:
    // In creation order; a handful of entries at most (one per scene that holds a T).
    static std::vector<Singleton*>& Registered() {
        static std::vector<Singleton*> all;
        return all;
    }
};
