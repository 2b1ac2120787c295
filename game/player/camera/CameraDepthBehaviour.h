// CameraDepthBehaviour: at creation, the camera on its object renders a depth texture.
#pragma once

#include "engine/scene/Component.h"

class CameraDepthBehaviour : public engine::Component {
public:
    void OnCreate() override;
};
