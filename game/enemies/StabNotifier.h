// StabNotifier: on the stab animation's states; makes the knife mortal on entering the state
// and sets the knife and the enemy's stab flag on leaving it.
#pragma once
#include "engine/animation/StateBehaviour.h"

class StabNotifier : public engine::StateBehaviour {
public:
    bool mortalOnEnter = false;
    bool mortalOnExit = false;

    bool Configure(const nlohmann::json& fields, std::string& error) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};
