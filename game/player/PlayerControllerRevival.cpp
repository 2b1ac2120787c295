// PlayerController: revival (back to life, the arm and the game camera restored), the set-up
// of a new level's player (skin and gun) and moving the body with its ragdoll.
#include "engine/animation/Animator.h"
#include "engine/physics/Ragdoll.h"
#include "engine/scene/SceneObject.h"
#include "game/core/save/SaveManager.h"
#include "game/economy/GunsManager.h"
#include "game/economy/SkinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/camera/CameraManager.h"
#include "game/player/input/InputManager.h"

namespace {
constexpr float kFacingYaw = 90.0f;
}  // namespace

void PlayerController::Resurrect() {
    CharacterController::Resurrect();
    canGroundCheck = true;
    UnstuckArm();
    status = Status::directRotating;
    engine::Vec3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, kFacingYaw, e.z});
    if (Gun) Gun->transform().SetLocalRotation(_initialGunRotation);
    if (CharAnimator) CharAnimator->SetTrigger("idle");
    if (CameraManager* cameras = CameraManager::InstanceOrNull())
        cameras->CameraSwitch(CameraManager::CameraType::Final, CameraManager::CameraType::Game);
}

void PlayerController::Init() {
    Resurrect();
    aimedThisLevel_ = false;
    int skin = SaveManager::Instance()->gameData->CurrentSkin;
    if (skin >= 0) SkinManager::Instance()->DressSkin(skin);
    if (GunsManager* guns = GunsManager::InstanceOrNull()) guns->EquipLast();
}

// The ragdoll is switched off around the move so its bodies are rebuilt at the new place
// instead of being dragged there.
void PlayerController::Reposition(const engine::Vec3& position) {
    if (ragdoll) {
        ragdoll->SetMode(engine::Ragdoll::Mode::Disabled);
        ragdoll->SetEnabled(false);
    }
    transform().SetPosition(position);
    if (ragdoll) ragdoll->SetEnabled(true);
}

void PlayerController::StuckArm() { InputManager::Instance()->Inhibit(); }
void PlayerController::UnstuckArm() { InputManager::Instance()->SetListening(); }
