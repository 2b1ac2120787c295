#include "engine/services/ServicesTypes.h"

#include "engine/services/AnalyticsSettings.h"

namespace engine {

void RegisterServicesTypes() { AnalyticsSettings::RegisterType(); }

}  // namespace engine
