#pragma once

// Registers the game flow's core types (scaffolding, loader) with the data layer.
void RegisterCoreTypes();
