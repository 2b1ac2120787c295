/*
 * Two fixed int32_t values distinguish the player's body from an enemy's.
 */
#pragma once
#include <cstdint>

enum class CharacterType : int32_t { Player = 0, Enemy = 1 };
