// PlayerController: the landing test (at rest on a floor refills the magazine and stiffens
// the body) and leaving the ground (pays a shot fired while standing).
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Settings.h"
#include "game/hud/UIProjectileCounter.h"
#include "game/player/PlayerController.h"
#include "game/player/guns/GunBase.h"

namespace {
constexpr float kGroundProbeRadius = 0.25f;
}  // namespace

void PlayerController::OnUpdate() { GroundCheck(); }

// Runs on every update, so the flag is tested first and the physics query comes last, only for a
// body at or below kRestSpeed. Clearing the flag makes one landing call GroundReset once;
// LeaveGround or Resurrect arms it again.
void PlayerController::GroundCheck() {
    if (!canGroundCheck || !rb) return;
    if (Velocity().Length() > kRestSpeed) return;
    uint32_t mask = engine::LayerMask::GetMask({"Ground", "Platform", "PlayerPlatform"});
    if (!engine::Physics::CheckSphere(transform().position(), kGroundProbeRadius, mask)) return;
    canGroundCheck = false;
    GroundReset();
}

void PlayerController::GroundReset() {
    _onPlatform = true;
    if (NoBulletSign) NoBulletSign->SetBool("IsOpen", false);
    Korvel::GameUI::UIProjectileCounter::OnGlowChange.Raise(false);
    enemiesShotCurrClip = 0;
    // Sets the count instead of adding to it, which also clears a negative one: with MaxBullets 3,
    // a count of -2 becomes 3. A full magazine skips the block, so neither Reloaded nor OnReset
    // fires.
    if (gunController && currentBullets < gunController->MaxBullets) {
        currentBullets = gunController->MaxBullets;
        gunController->SetReady(gunController->MaxBullets > 0);
        gunController->Reloaded();
        Korvel::GameUI::UIProjectileCounter::OnReset.Raise();
    }
    if (!ragdoll) return;
    ragdoll->SetMode(engine::Ragdoll::Mode::Disabled);
    // The last three muscles keep their weights.
    constexpr int kUntouchedLast = 3;
    // The size is cast to int before subtracting: with 2 muscles the bound is -1 and the loop is
    // skipped, where unsigned arithmetic would wrap to a huge bound. With 10 muscles, indices 0 to
    // 6 are stiffened.
    for (int i = 0; i < int(ragdoll->muscles.size()) - kUntouchedLast; ++i) {
        engine::Ragdoll::Muscle& m = ragdoll->muscles[size_t(i)];
        m.mappingWeight = m.muscleWeight = m.pinWeight = 1;
    }
}

void PlayerController::OnContactEnd(const engine::Contact& contact) {
    engine::SceneObject* other = contact.otherObject();
    if (!other) return;
    const std::string& layer = engine::LayerMask::LayerToName(other->layer());
    if (layer == "PlayerPlatform" || layer == "Ground") LeaveGround();
}

// Can run several times in a row, once for each floor contact that ends. _firstJump is cleared
// before paying, so the owed bullet is spent once however many contacts follow.
void PlayerController::LeaveGround() {
    _onPlatform = false;
    canGroundCheck = true;
    if (_firstJump) {
        _firstJump = false;
        SpendBullet();
    }
    if (settings->SlowMotionOnJump) TriggerCameraSlowMotionInOut(settings->SlowMotionJumpDuration);
}
