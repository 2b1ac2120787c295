// Registers the object pool and level bound types with reflection.
#pragma once
void RegisterLevelObjectTypes();
