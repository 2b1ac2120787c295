// The game camera's behaviour. Only the members the game flow calls are here; the camera is
// built with the combat code.
#pragma once

#include "game/core/Singleton.h"

class CameraBehaviour : public Singleton<CameraBehaviour> {
public:
    void SetTutorialOffset(float horizontalOffset);
    void TriggerEndingZoom();
    void TriggerZoomReset();
};
