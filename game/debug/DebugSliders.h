// The recoil strength of normal levels (Settings.recoilMode, 1-3) on a slider, written to the
// tuning asset in memory as it moves.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Slider;
}

namespace Korvel {

class DebugSliders : public engine::Component {
public:
    engine::Ref<engine::Slider> recoilIntensity;

    void OnStart() override;

    static void RegisterType();

private:
    void OnRecoil(float value);
};

}  // namespace Korvel
