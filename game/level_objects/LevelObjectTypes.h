// Registers the level objects (platforms, barrels, saws, themed objects, the background, the
// theme assets, the object pool and the level bounds) with the data layer.
#pragma once
void RegisterLevelObjectTypes();
