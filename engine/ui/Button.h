// Button: raises `clicked` when a press and a release land on it (or on a touchable element
// below it that has no control of its own), without a drag in between, while interactable.
#pragma once

#include "engine/core/Slot.h"
#include "engine/data/Callback.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
public:
    static void RegisterType();
    Slot<> clicked;
    // Calls wired in data ({"target": {"ref": ...}, "method": "Name"}), after `clicked`.
    Callback onClick;

protected:
    void OnClick() override {
        clicked.Raise();
        onClick.Invoke();
    }
};

}  // namespace engine
