// Base of a scene component of which one instance is used (the game's managers). Instance
// finds the live one among the loaded scenes, or creates one on a new object named after the
// type + " (Singleton)" that survives scene loads (such a created manager has none of its
// scene-set references).
#pragma once

#include <mutex>

#include "engine/core/Ref.h"
#include "engine/scene/Engine.h"
#include "game/core/TypeName.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        // Re-entrant: a created manager's OnCreate may ask for its own Instance.
        std::lock_guard<std::recursive_mutex> guard(m_Lock());
        if (!m_Instance) m_Instance = engine::FindFirst<T>();
        if (!m_Instance) {
            engine::SceneObject* holder = engine::CreateObject(QualifiedTypeName<T>() + " (Singleton)");
            engine::KeepAcrossScenes(holder);
            m_Instance = holder->AddComponent<T>();
        }
        return m_Instance.Get();
    }

protected:
    static std::recursive_mutex& m_Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
    static inline engine::Ref<T> m_Instance;
};
