#include "game/services/KanalyticsManager.h"

#include "engine/data/Reflect.h"

namespace Korvel::Analytics {

void KanalyticsManager::RegisterType() { engine::Reflect<KanalyticsManager>("KanalyticsManager"); }

}  // namespace Korvel::Analytics
