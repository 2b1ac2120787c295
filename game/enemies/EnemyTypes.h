// Registers the enemy and patrol types with reflection.
#pragma once
void RegisterEnemyTypes();
