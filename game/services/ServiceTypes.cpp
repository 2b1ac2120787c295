#include "game/GameTypes.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsEventBridge.h"
#include "game/services/KADSManager.h"
#include "game/services/KanalyticsManager.h"
#include "game/services/SoundManager.h"

void RegisterServiceTypes() {
    Korvel::ADS::KADSManager::RegisterType();
    Korvel::Analytics::KanalyticsManager::RegisterType();
    Korvel::Analytics::AnalyticsEventBridge::RegisterType();
    Analytics::RegisterType();
    Korvel::Audio::SoundManager::RegisterType();
}
