#include "game/player/PlayerController.h"

#include "game/core/NotBuiltYet.h"

engine::Vec3 PlayerController::Velocity() const { return _rigidbody ? _rigidbody->velocity() : engine::Vec3{}; }
void PlayerController::SetGunDown() { NotBuiltYet("PlayerController.SetGunDown"); }
void PlayerController::SetGunReady(bool) { NotBuiltYet("PlayerController.SetGunReady"); }
void PlayerController::SetGunInDir(float) { NotBuiltYet("PlayerController.SetGunInDir"); }
void PlayerController::TriggerAnimation(const char*) { NotBuiltYet("PlayerController.TriggerAnimation"); }
bool PlayerController::IsAnyEnemyInDirectionFromCenter(engine::Vec3&) {
    NotBuiltYet("PlayerController.IsAnyEnemyInDirectionFromCenter");
    return false;
}
void PlayerController::Shoot(float) { NotBuiltYet("PlayerController.Shoot"); }
void PlayerController::Reposition(const engine::Vec3&) { NotBuiltYet("PlayerController.Reposition"); }
void PlayerController::Init() { NotBuiltYet("PlayerController.Init"); }
