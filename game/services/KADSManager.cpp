#include "game/services/KADSManager.h"

#include "engine/data/Reflect.h"

namespace Korvel::ADS {

void KADSManager::RegisterType() { engine::Reflect<KADSManager>("KADSManager"); }

}  // namespace Korvel::ADS
