// ToggleGroup: makes the toggles that name it exclusive (like radio buttons).
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
public:
    static void RegisterType();
    // Whether a click may turn off the toggle that is on, leaving none on.
    bool allowSwitchOff = false;

    bool AnyOn() const;
    // Turns every toggle off (with notify: each raises its `changed`).
    void SetAllOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void OnDestroy() override;

private:
    friend class Toggle;
    void Add(Toggle* t);
    void Remove(Toggle* t);
    void TurnOthersOff(Toggle* on, bool notify);

    std::vector<Toggle*> toggles_;  // enabled toggles of the group
};

}  // namespace engine
