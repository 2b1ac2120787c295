// The ads manager's class-wide slots that the game flow raises; the manager itself is built
// with the platform services.
#pragma once

#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace Korvel::ADS {

class KADSManager : public engine::Component {
public:
    static void RegisterType();

    static inline engine::Slot<> OnShowInterstitial;
    static inline engine::Slot<> OnLoadBanner;
};

}  // namespace Korvel::ADS
