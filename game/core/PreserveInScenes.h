// Keeps one scene object alive across scene loads; a second one destroys itself at creation.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class PreserveInScenes : public engine::Component {
public:
    static inline engine::Ref<PreserveInScenes> instance;

    void OnCreate() override;
};
