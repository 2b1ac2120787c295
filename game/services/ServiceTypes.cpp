#include "game/GameTypes.h"
#include "game/services/KADSManager.h"
#include "game/services/KAttribution.h"
#include "game/services/KAttributionSettings.h"
#include "game/services/KGDPR.h"
#include "game/services/KanalyticsManager.h"
#include "game/services/SocialStartup.h"
#include "game/services/SoundManager.h"

void RegisterServiceTypes() {
    Korvel::ADS::KADSManager::RegisterType();
    Korvel::Analytics::KanalyticsManager::RegisterType();
    Korvel::Audio::SoundManager::RegisterType();
    Korvel::GDPR::KGDPR::RegisterType();
    Korvel::Attribution::KAttribution::RegisterType();
    Korvel::Attribution::KAttributionSettings::RegisterType();
    SocialStartup::RegisterType();
}
