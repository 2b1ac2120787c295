#pragma once

namespace engine {
// Makes the camera, the virtual cameras and their extensions known to data.
void RegisterCameraTypes();
}  // namespace engine
