// A small frame-rate display: the mean over the last SamplesCardinality frame durations, shown
// on a label. Not-yet-filled samples count as 0, so the first frames read high.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class Analytics : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    int SamplesCardinality = 10;
    std::vector<float> samples;
    int counter = 0;  // next slot
    float current_fps = 0;

    void OnCreate() override;
    void OnUpdate() override;

    static void RegisterType();
};
