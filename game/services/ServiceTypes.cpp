#include "engine/data/Reflect.h"
#include "game/GameTypes.h"
#include "game/services/KADSManager.h"
#include "game/services/KanalyticsManager.h"
#include "game/services/SoundManager.h"

void RegisterServiceTypes() {
    using engine::Reflect;
    Reflect<Korvel::ADS::KADSManager>("KADSManager");
    Reflect<Korvel::Analytics::KanalyticsManager>("KanalyticsManager");
    Reflect<Korvel::Audio::SoundManager>("SoundManager");
}
