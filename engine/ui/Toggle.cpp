/*
 * Keeps an on/off value in step with a group and a check mark. A click goes through SetIsOn, which
 * has the group turn the other toggles off before `changed` is raised. registeredIn_ remembers
 * which group's list holds this toggle.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool value, bool notify) {
    if (isOn == value) return;
    isOn = value;
    // The others go off through SetIsOn(false), which does not call the group, so this does not
    // loop back. Their handlers run before this toggle's own.
    if (isOn)
        if (ToggleGroup* g = group.Get()) g->TurnOthersOff(this, notify);
    if (notify) changed.Raise(isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (registeredIn_) registeredIn_->Remove(this);
    registeredIn_ = nullptr;
    group = newGroup;
    // An inactive toggle only stores the group; OnEnable registers it later.
    if (newGroup && isActiveAndEnabled()) {
        newGroup->Add(this);
        registeredIn_ = newGroup;
        if (isOn) newGroup->TurnOthersOff(this, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        g->Add(this);
        registeredIn_ = g;
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get(); g && g == registeredIn_) g->Remove(this);
    registeredIn_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::OnClick() {
    ToggleGroup* g = group.Get();
    if (isOn && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn, true);
}

void Toggle::OnUIPass(UIRect&) {
    if (Graphic* mark = checkmark.Get()) mark->shown_ = isOn ? 1.0f : 0.0f;
}

void Toggle::RegisterType() {
    Reflect<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("checkmark", &Toggle::checkmark)
        .Field("group", &Toggle::group);
}

}  // namespace engine
