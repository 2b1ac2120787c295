// LimitController: marks one invisible side limit of a level; the camera reads the x of every
// limit to keep its view inside the level. Tags its object "Limit" at creation.
#pragma once
#include "engine/scene/Component.h"

class LimitController : public engine::Component {
public:
    void OnCreate() override;
};
