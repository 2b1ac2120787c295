// Registers the gun catalogue types with reflection.
#pragma once
void RegisterEconomyTypes();
