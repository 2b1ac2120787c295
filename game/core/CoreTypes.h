// Registration of the game-flow types (game/core) with reflection.
#pragma once

void RegisterCoreTypes();
