/*
 * TutorialTapShoot ignores its arguments and passes its name to NotBuiltYet.
 */
#include "game/player/InputManager.h"

#include "game/core/NotBuiltYet.h"

void InputManager::TutorialTapShoot(const engine::Vec3&, engine::Vec2) { NotBuiltYet("InputManager.TutorialTapShoot"); }
