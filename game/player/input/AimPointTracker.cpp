/*
 * Copies the aim point's position on each update; without a player or aim point the object stays
 * put.
 */
#include "game/player/input/AimPointTracker.h"

#include "engine/scene/SceneObject.h"
#include "game/player/PlayerController.h"

void AimPointTracker::OnUpdate() {
    PlayerController* player = PlayerController::Instance.Get();
    if (!player || !player->AimPoint) return;
    transform().SetPosition(player->AimPoint->transform().position());
}
