// The consent manager: settles the player's privacy consent at start-up (showing the consent
// dialog where the law possibly applies) and then raises onConsentGiven, which everything that
// talks to the ad, analytics or attribution services waits for.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/scene/Component.h"

namespace Korvel::GDPR {

class KGDPR : public engine::Component {
public:
    static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";
    static constexpr const char* ANALYTICS_PERSONALIZATION_CONSENT = "Analytics";

    static inline engine::Ref<KGDPR> instance;
    static inline engine::Slot<> onConsentGiven;
    // Unscaled time at which consent was given; read by the analytics start delay.
    static inline float timeInitializationCall = 0;
};

}  // namespace Korvel::GDPR
