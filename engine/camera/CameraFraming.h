// CameraFraming: places its VirtualCamera so that the followed target sits `cameraDistance` in
// front of it (along its forward, the camera keeping its rotation) at the screen position
// (screenX, screenY). Around that position:
//   the dead zone  — the target moves in it freely; the camera does not move;
//   the soft zone  — outside the dead zone the camera catches up with `damping`, and it
//                    never lets the target out of the soft zone (it moves at once instead).
// So a target at rest ends at (screenX, screenY), give or take the dead zone, and a soft zone
// narrowed to almost nothing locks the camera onto the target.
#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraFraming : public Component {
public:
    static void RegisterType();
    float cameraDistance = 10;  // world units from the camera to the target along its forward
    float screenX = 0.5f;       // target's rest position, fraction of the screen width from the left
    float screenY = 0.5f;       // fraction of the screen height from the bottom
    float deadZoneWidth = 0;    // fractions of the screen, centred on (screenX, screenY)
    float deadZoneHeight = 0;
    float softZoneWidth = 0.8f;  // never smaller than the dead zone in effect
    float softZoneHeight = 0.8f;
    // Seconds to close 99% of a gap, along the camera's right (x), up (y) and forward (z);
    // 0 follows at once.
    Vec3 damping{1, 1, 1};
    Vec3 targetOffset;  // world offset added to the target's position

    // The camera position for this frame, from last frame's `cameraPosition`.
    Vec3 Place(const Vec3& cameraPosition, const Quat& rotation, const Vec3& target, const LensSettings& lens,
               float aspect, float deltaTime, bool snap) const;
};

}  // namespace engine
