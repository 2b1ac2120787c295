// UIGroup: settings for a whole subtree of the UI. Its alpha multiplies every graphic below
// it; when not interactable, the selectables below do not react (they still block the
// pointer, so nothing behind them reacts either); when it does not block touches, nothing
// below it is hit at all and the pointer passes through to what lies behind.
#pragma once

#include <string_view>

#include "engine/animation/Animatable.h"
#include "engine/scene/Component.h"

namespace engine {

class UIGroup final : public Component, public Animatable {
public:
    static void RegisterType();
    float alpha = 1;  // 0..1
    bool interactable = true;
    bool blocksTouches = true;

    // "alpha".
    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& value) const override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
