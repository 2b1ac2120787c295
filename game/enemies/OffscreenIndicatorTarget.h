// Marks the object an off-screen arrow points at; the enemy destroys it when it dies.
#pragma once
#include "engine/scene/Component.h"

class OffscreenIndicatorTarget : public engine::Component {};
