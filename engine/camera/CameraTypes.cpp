#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/Confiner2D.h"
#include "engine/camera/PolygonShape2D.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/Reflect.h"

namespace engine {

void RegisterCameraTypes() {
    Reflect<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearWithBackgroundLayers", &Camera::clearWithBackgroundLayers)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
    Reflect<LensSettings>("LensSettings")
        .Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
    Reflect<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lens", &VirtualCamera::lens)
        .Field("blendInTime", &VirtualCamera::blendInTime);
    Reflect<CameraFraming>("CameraFraming")
        .Field("cameraDistance", &CameraFraming::cameraDistance)
        .Field("screenX", &CameraFraming::screenX)
        .Field("screenY", &CameraFraming::screenY)
        .Field("deadZoneWidth", &CameraFraming::deadZoneWidth)
        .Field("deadZoneHeight", &CameraFraming::deadZoneHeight)
        .Field("softZoneWidth", &CameraFraming::softZoneWidth)
        .Field("softZoneHeight", &CameraFraming::softZoneHeight)
        .Field("damping", &CameraFraming::damping)
        .Field("targetOffset", &CameraFraming::targetOffset);
    Reflect<CameraNoise>("CameraNoise")
        .Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("seed", &CameraNoise::seed);
    Reflect<PolygonShape2D>("PolygonShape2D")
        .Field("offset", &PolygonShape2D::offset)
        .Property("paths", &PolygonShape2D::paths, &PolygonShape2D::SetPaths);
    Reflect<Confiner2D>("Confiner2D").Field("boundingShape2D", &Confiner2D::boundingShape2D);
}

}  // namespace engine
