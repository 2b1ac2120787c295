// The gratification banner screen of the UI kit. Its sentences are part of the kit's slot
// signatures, so the enumeration is declared with the class.
#pragma once

#include "engine/scene/Component.h"
#include "game/ui_kit/Gratifications.h"

namespace KUI {

class GratificationsManger : public engine::Component {
public:
    static void RegisterType();

    enum class SENTENCE : int32_t { GOOD = 0, FANTASTIC = 1, AWESOME = 2, BRAVO = 3, COMPLETED = 4 };

    void SetSettings(Gratifications::COLOR_GRATIFICATIONS color, Gratifications::PARTICLES_GRATIFICATIONS particles);
};

}  // namespace KUI
