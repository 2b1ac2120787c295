// The consent manager: settles the player's privacy consent at start-up (showing the consent
// dialog where the law possibly applies) and then raises onConsentGiven, which everything that
// talks to the ad, analytics or attribution services waits for. It is raised once the question
// is settled whatever the answer: a refusal is stored in the ConsentStore, where each service
// reads it (ads then run non-personalised; analytics start only on an "Analytics" Yes or where
// the law does not apply).
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class ConsentDialog;
class ConsentSettings;
}  // namespace engine

namespace Korvel::GDPR {

class KGDPR : public engine::Component {
public:
    static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";
    static constexpr const char* ANALYTICS_PERSONALIZATION_CONSENT = "Analytics";

    static inline engine::Ref<KGDPR> instance;
    static inline engine::Slot<> onConsentGiven;
    // Unscaled time at which consent was given; read by the analytics start delay.
    static inline float timeInitializationCall = 0;

    // The privacy-policy links the dialog lists (scene data, required).
    engine::ConsentSettings* settings = nullptr;

    KGDPR();
    ~KGDPR() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    // First subscriber of onConsentGiven: logs and records the time.
    void ConsentGiven();
    engine::Routine ShowGDPRConsentDialogAndWait();
    // The dialog while it is up (tests and diagnostics), or nullptr.
    engine::ConsentDialog* dialog() const { return dialog_.get(); }

    static void RegisterType();

private:
    void RaiseConsentGiven();

    std::unique_ptr<engine::ConsentDialog> dialog_;
    bool raised_ = false;
    bool duplicate_ = false;
};

}  // namespace Korvel::GDPR
