/*
 * Disables the arm-aiming components under the animator's object when the state is entered and
 * enables them when it is left, so that aiming does not overwrite the clip's arm pose in between.
 */
#include "game/player/character/AimArmRelease.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/player/character/ArmAimBehaviour.h"

namespace {
void SetAimFollowing(engine::Animator& animator, bool on) {
    for (ArmAimBehaviour* arm : animator.sceneObject()->GetAllInChildren<ArmAimBehaviour>(true)) arm->SetEnabled(on);
}
}  // namespace

void AimArmRelease::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    SetAimFollowing(animator, false);
}

void AimArmRelease::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    SetAimFollowing(animator, true);
}
