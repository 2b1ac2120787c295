/*
 * Each camera call passes its own name to NotBuiltYet and does nothing else; the tutorial offset
 * is ignored.
 */
#include "game/player/CameraBehaviour.h"

#include "game/core/NotBuiltYet.h"

void CameraBehaviour::SetTutorialOffset(float) { NotBuiltYet("CameraBehaviour.SetTutorialOffset"); }
void CameraBehaviour::TriggerEndingZoom() { NotBuiltYet("CameraBehaviour.TriggerEndingZoom"); }
void CameraBehaviour::TriggerZoomReset() { NotBuiltYet("CameraBehaviour.TriggerZoomReset"); }
