// Placeholder of the pooled shot owned by the combat work: what the level objects need of it
// (its scene object, tag and layer).
#pragma once
#include "engine/scene/Component.h"

class ProjectileController : public engine::Component {};
