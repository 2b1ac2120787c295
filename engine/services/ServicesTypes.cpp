#include "engine/EngineTypes.h"
#include "engine/services/ConsentSettings.h"

namespace engine {

void RegisterServicesTypes() { ConsentSettings::RegisterType(); }

}  // namespace engine
