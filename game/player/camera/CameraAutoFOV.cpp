/*
 * Fits the vertical field of view to the screen shape once at creation and gives it to the main
 * camera and the virtual ones.
 */
#include "game/player/camera/CameraAutoFOV.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"

void CameraAutoFOV::RegisterType() {
    engine::Reflect<CameraAutoFOV>("CameraAutoFOV")
        .Field("referenceVerticalFOV", &CameraAutoFOV::referenceVerticalFOV)
        .Field("referenceAspectRatio", &CameraAutoFOV::referenceAspectRatio);
}

// Converts the reference angle to a horizontal half angle, then back for the given shape. With 60
// and 0.5625, an aspect of 0.5625 returns 60 and 0.75 returns about 46.8. The aspect must be above
// zero.
float CameraAutoFOV::VerticalFovFor(float aspect) const {
    float halfV = referenceVerticalFOV * engine::kDeg2Rad * 0.5f;
    float halfH = std::atan(std::tan(halfV) * referenceAspectRatio);
    return 2.0f * std::atan(std::tan(halfH) / aspect) * engine::kRad2Deg;
}

void CameraAutoFOV::OnCreate() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    float fov = VerticalFovFor(cam->aspect());
    cam->fieldOfView = fov;
    // The virtual cameras hand their lens to the main camera every frame, so they carry it too.
    for (engine::VirtualCamera* v : engine::FindAll<engine::VirtualCamera>(true)) v->lens.fieldOfView = fov;
}
