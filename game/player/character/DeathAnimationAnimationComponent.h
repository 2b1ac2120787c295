// A marker that animator states may carry; it has no behaviour of its own.
#pragma once
#include "engine/animation/StateBehaviour.h"

class DeathAnimationAnimationComponent : public engine::StateBehaviour {};
