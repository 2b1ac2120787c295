// Registers the level objects (platforms, barrels, saws, themed objects, the background and
// the theme assets) with the data layer.
#pragma once
void RegisterLevelObjectTypes();
