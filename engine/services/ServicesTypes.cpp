#include "engine/EngineTypes.h"
#include "engine/services/AnalyticsSettings.h"
#include "engine/services/ConsentSettings.h"

namespace engine {

void RegisterServicesTypes() {
    AnalyticsSettings::RegisterType();
    ConsentSettings::RegisterType();
}

}  // namespace engine
