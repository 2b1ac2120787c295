// Registration of the engine's outside-service types (their data assets and components).
#pragma once

void RegisterServicesTypes();
