// Registers the worlds (WorldManager, the start screen's progress strip) with the data layer.
// Call after RegisterLevelObjectTypes (the themes) and the registration of SharedBool.
#pragma once
void RegisterWorldTypes();
