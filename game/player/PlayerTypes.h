// Registers the player, character, gun, projectile and camera types with reflection.
#pragma once
void RegisterPlayerTypes();
