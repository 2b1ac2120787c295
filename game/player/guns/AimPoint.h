// Marks the muzzle of a gun template; the player uses this object's position as its aim point.
#pragma once
#include "engine/scene/Component.h"

class AimPoint : public engine::Component {};
