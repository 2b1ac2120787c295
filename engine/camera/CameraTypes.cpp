/*
 * Gathers the registration of the camera components in one call; LensSettings has no line here
 * because VirtualCamera::RegisterType registers it before the component itself.
 */
#include "engine/EngineTypes.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/Confiner2D.h"
#include "engine/camera/PolygonShape2D.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void RegisterCameraTypes() {
    Camera::RegisterType();
    VirtualCamera::RegisterType();
    CameraFraming::RegisterType();
    CameraNoise::RegisterType();
    PolygonShape2D::RegisterType();
    Confiner2D::RegisterType();
}

}  // namespace engine
