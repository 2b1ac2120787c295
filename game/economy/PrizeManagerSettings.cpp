/*
 * Registers the settings asset under its name, with no fields to load.
 */
#include "game/economy/PrizeManagerSettings.h"

#include "engine/data/Reflect.h"

namespace Korvel::PrizeManagement {

void PrizeManagerSettings::RegisterType() { engine::Reflect<PrizeManagerSettings>("PrizeManagerSettings"); }

}  // namespace Korvel::PrizeManagement
