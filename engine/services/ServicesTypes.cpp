#include "engine/services/ServicesTypes.h"

#include "engine/services/AdsSettings.h"

void RegisterServicesTypes() { engine::AdsSettings::RegisterType(); }
