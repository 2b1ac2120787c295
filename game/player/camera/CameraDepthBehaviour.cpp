/*
 * Switches the flag on once, and an object without a camera is left alone.
 */
#include "game/player/camera/CameraDepthBehaviour.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"

void CameraDepthBehaviour::OnCreate() {
    if (engine::Camera* camera = Get<engine::Camera>()) camera->renderDepthTexture = true;
}
