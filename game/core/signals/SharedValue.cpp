/*
 * Registers the shared value types with one common template.
 */
#include "game/core/signals/SharedValue.h"

#include "engine/data/Reflect.h"

namespace {

template <class S>
void RegisterShared(const char* name) {
    // Goes through SetValue, so a write by property name also notifies the listeners.
    engine::Reflect<S>(name).Property("Value", &S::Value, &S::SetValue);
}

}  // namespace

void SharedBool::RegisterType() { RegisterShared<SharedBool>("SharedBool"); }

void SharedInt::RegisterType() { RegisterShared<SharedInt>("SharedInt"); }
