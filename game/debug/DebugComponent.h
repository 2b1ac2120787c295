// Base of the panel's tools: when first started it finds the panel and, when its object has a
// button, makes the button's click call Action().
#pragma once

#include "engine/scene/Component.h"

namespace Korvel {

class DebugUIManager;

class DebugComponent : public engine::Component {
public:
    DebugUIManager* manager = nullptr;

    void OnStart() override;
    virtual void Init() {}
    virtual void Action() {}

    static void RegisterType();
};

}  // namespace Korvel
