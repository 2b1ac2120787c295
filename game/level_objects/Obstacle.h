// Marks a hazard in the level data. No behaviour: hazards are recognised by the tag
// "Obstacle" on their trigger collider.
#pragma once

#include "engine/scene/Component.h"

class Obstacle : public engine::Component {};
