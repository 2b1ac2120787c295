// The saved state of one revealed skin.
#pragma once

#include "game/economy/ItemData.h"

struct SkinData : ItemData {};
