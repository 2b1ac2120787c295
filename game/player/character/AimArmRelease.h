// AimArmRelease: an animator state behaviour for states whose clip moves the gun arm too (the
// dance, the new-gun flourish): while such a state plays, the character's ArmAimBehaviour lets
// the clip have the arm, and takes it back when the state ends.
#pragma once

#include "engine/animation/StateBehaviour.h"

class AimArmRelease : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};
