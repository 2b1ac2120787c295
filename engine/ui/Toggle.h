// Toggle: an on/off switch. A click flips it (in a group that does not allow all off, a click
// on the one that is on does nothing); `changed` carries the new value. The check mark
// graphic is shown exactly while it is on.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle final : public Selectable {
public:
    static void RegisterType();
    // Written directly (the data sets it), it shows at the next UI pass and raises nothing.
    bool isOn = false;
    Slot<bool> changed;
    Ref<Graphic> checkmark;
    // Toggles of one group are exclusive: turning one on turns the others off.
    Ref<ToggleGroup> group;

    // Sets the value; with notify, raises `changed` (and the group's other toggles raise
    // theirs as they turn off). Setting the value it already has does nothing.
    void SetIsOn(bool value, bool notify = true);
    void SetGroup(ToggleGroup* newGroup);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnClick() override;
    void OnUIPass(UIRect& self) override;

private:
    friend class ToggleGroup;
    ToggleGroup* registeredIn_ = nullptr;
};

}  // namespace engine
