/*
 * Keeps named slots in a list searched by exact name. Listening, stopping and raising all go
 * through FindEvent on the registered manager, and a missing event is created only for a listener
 * that forces it.
 */
#include "game/core/EventManager.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

namespace Korvel {

void EventManager::RegisterType() {
    engine::Reflect<EventManager>("EventManager").Method("StartLevel", &EventManager::StartLevel);
}

void EventManager::OnCreate() {
    if (!eventManager) eventManager = this;
}

EventManager* EventManager::instance() {
    if (!eventManager) engine::Log::Error("Event Manager is missing.");
    return eventManager.Get();
}

engine::Slot<>* EventManager::FindEvent(const std::string& name) {
    // Read directly rather than through instance(), so a lookup with no manager stays silent,
    // whereas CreateEvent logs the error.
    EventManager* m = eventManager.Get();
    if (!m) return nullptr;
    for (EventObject& record : m->eventDictionary)
        if (record.name == name) return record.action.get();
    return nullptr;
}

engine::Slot<>* EventManager::CreateEvent(const std::string& name) {
    EventManager* m = instance();
    if (!m) return nullptr;
    // The slot lives on the heap, so pointers handed out earlier survive the vector growing.
    m->eventDictionary.push_back({name, std::make_unique<engine::Slot<>>()});
    return m->eventDictionary.back().action.get();
}

void EventManager::Invoke(const std::string& name) {
    if (engine::Slot<>* e = FindEvent(name)) e->Raise();
}

void EventManager::StartLevel() { Invoke("StartLevel"); }

}  // namespace Korvel
