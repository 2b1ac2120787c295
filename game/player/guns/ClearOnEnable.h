// ClearOnEnable: empties the trail below it each time it is enabled, so that a pooled object
// taken again does not draw a streak from where it was last used.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class TrailRenderer;
}

class ClearOnEnable : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> trail;  // filled at creation: the first trail among its children

    void OnCreate() override;
    void OnEnable() override;
};
