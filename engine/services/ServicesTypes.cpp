#include "engine/services/ServicesTypes.h"

#include "engine/services/ConsentSettings.h"

void RegisterServicesTypes() { engine::ConsentSettings::RegisterType(); }
