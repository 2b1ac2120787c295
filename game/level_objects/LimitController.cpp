#include "game/level_objects/LimitController.h"

#include "engine/scene/SceneObject.h"

// The mesh renderer is not switched off: the engine has no renderer in this build, and the
// themes that would colour it come with the level-objects work.
void LimitController::OnCreate() { sceneObject()->SetTag("Limit"); }
