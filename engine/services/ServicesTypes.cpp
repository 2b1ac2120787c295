/*
 * Forwards one registration call to the consent, ads and analytics settings types, each of which
 * registers itself.
 */
#include "engine/EngineTypes.h"
#include "engine/services/AdsSettings.h"
#include "engine/services/AnalyticsSettings.h"
#include "engine/services/ConsentSettings.h"

namespace engine {

void RegisterServicesTypes() {
    ConsentSettings::RegisterType();
    AdsSettings::RegisterType();
    AnalyticsSettings::RegisterType();
}

}  // namespace engine
