/*
 * Holds the list of registered toggles and switches them through Toggle::SetIsOn, so that each one
 * raises its own `changed`. Toggles add and remove themselves.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn; });
}

void ToggleGroup::SetAllOff(bool notify) {
    // By index: a handler may disable a toggle, which removes it from the list.
    for (size_t i = 0; i < toggles_.size(); ++i) toggles_[i]->SetIsOn(false, notify);
}

void ToggleGroup::Add(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Remove(Toggle* t) { std::erase(toggles_, t); }

// Walks by index because a handler raised by SetIsOn may change toggles_, which would invalidate
// iterators.
void ToggleGroup::TurnOthersOff(Toggle* on, bool notify) {
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i] != on) toggles_[i]->SetIsOn(false, notify);
}

// Clears each toggle's back pointer, or a later SetGroup would call Remove on a destroyed group.
void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles_) t->registeredIn_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::RegisterType() {
    Reflect<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

}  // namespace engine
