/*
 * Registers the service components and the attribution settings asset with the engine's reflection
 * in a single call. Each type describes its own fields and methods in its RegisterType; this
 * function only runs them in turn.
 */
#include "game/GameTypes.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsEventBridge.h"
#include "game/services/AudioClipElement.h"
#include "game/services/KADSManager.h"
#include "game/services/KAttribution.h"
#include "game/services/KAttributionSettings.h"
#include "game/services/KGDPR.h"
#include "game/services/KanalyticsManager.h"
#include "game/services/SocialStartup.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundManagerButtonsTest.h"
#include "game/services/VibrationManager.h"

// A new service type needs its call added here, since writing a RegisterType does not run it.
void RegisterServiceTypes() {
    Korvel::ADS::KADSManager::RegisterType();
    Korvel::Analytics::KanalyticsManager::RegisterType();
    Korvel::Analytics::AnalyticsEventBridge::RegisterType();
    // This is the Analytics at global scope, not the namespace Korvel::Analytics of the two calls
    // above.
    Analytics::RegisterType();
    Korvel::Audio::AudioClipElement::RegisterType();
    Korvel::Audio::SoundManager::RegisterType();
    Korvel::Audio::SoundManagerButtonsTest::RegisterType();
    VibrationManager::RegisterType();
    Korvel::GDPR::KGDPR::RegisterType();
    Korvel::Attribution::KAttribution::RegisterType();
    Korvel::Attribution::KAttributionSettings::RegisterType();
    SocialStartup::RegisterType();
}
