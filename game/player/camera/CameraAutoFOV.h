// CameraAutoFOV: keeps the horizontal view of the reference screen shape on every screen:
// 60 degrees vertical at 9:16 by default, a larger vertical angle on wider screens.
#pragma once
#include "engine/scene/Component.h"

class CameraAutoFOV : public engine::Component {
public:
    float referenceVerticalFOV = 60;       // degrees
    float referenceAspectRatio = 0.5625f;  // width / height of the reference screen

    static void RegisterType();

    // The vertical field of view giving the reference horizontal view at `aspect`.
    float VerticalFovFor(float aspect) const;
    void OnCreate() override;
};
