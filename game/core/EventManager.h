// Registry of named parameterless events ("EnemyDied", "PlayerDied", "StartLevel"). The first
// manager created registers itself; a later one does not replace a live one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/EventObject.h"

namespace Korvel {

class EventManager : public engine::Component {
public:
    std::vector<EventObject> eventDictionary;

    // The registered manager; logs "Event Manager is missing." and returns nullptr when none lives.
    static EventManager* instance();

    template <class T>
    static bool StartListening(const std::string& eventName, T* obj, void (T::*listener)(), bool forceCreateEvent) {
        engine::Slot<>* e = FindEvent(eventName);
        if (!e) {
            if (!forceCreateEvent) return false;
            e = CreateEvent(eventName);
            if (!e) return false;
        }
        e->Add(obj, listener);
        return true;
    }
    template <class T>
    static bool StopListening(const std::string& eventName, T* obj, void (T::*listener)()) {
        engine::Slot<>* e = FindEvent(eventName);
        if (!e) return false;
        e->Remove(obj, listener);
        return true;
    }
    static void Invoke(const std::string& name);
    // The event of the first record with this exact name, or nullptr.
    static engine::Slot<>* FindEvent(const std::string& name);
    void StartLevel();

    void OnCreate() override;

    static void RegisterType();

private:
    static engine::Slot<>* CreateEvent(const std::string& name);
    static inline engine::Ref<EventManager> eventManager;
};

}  // namespace Korvel
