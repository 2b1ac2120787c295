// Registration of the game's types with reflection: each module's list of its classes'
// registrations, and the whole game's in the order the modules depend on each other.
#pragma once

void RegisterGameTypes();

void RegisterLevelObjectTypes();
void RegisterWorldTypes();
void RegisterPlayerTypes();
void RegisterEnemyTypes();
void RegisterEconomyTypes();
void RegisterCoreTypes();
void RegisterUiKitTypes();
void RegisterServiceTypes();
void RegisterHudTypes();
void RegisterDebugTypes();
