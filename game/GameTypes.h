// Registers every game component, asset and record type with the engine's reflection.
#pragma once

void RegisterGameTypes();
