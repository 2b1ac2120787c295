// The saved state of one gun of the catalogue.
#pragma once

#include "game/economy/ItemData.h"

struct GunData : ItemData {};
