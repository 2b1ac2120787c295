// Registers the outside services' data types with reflection.
#pragma once

void RegisterServicesTypes();
