// One of the challenge's screens: the offer after a challenge-offer level, the won challenge,
// the lost one. The scene shows it on the matching signal; its buttons are wired in data to
// Accept (play the challenge), Decline or BackToLevels (normal play again, through the game
// manager's level-end handler). The reward label, if any, shows the challenge's coin reward.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class Settings;
class SharedBool;

namespace KUI {

class ChallengeScreen : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::SceneObject> container;  // the screen, hidden while it is down
    SharedBool* challengeMode = nullptr;
    float showDelay = 0;  // game seconds from the signal to the screen (a death is seen first)
    engine::Ref<engine::Text> rewardText;
    std::string rewardPrefix;  // written before the amount ("+" on the won screen)
    Settings* settings = nullptr;

    bool shown() const;
    void Show();
    void Hide();
    void Accept();
    // The declined challenge counts as offered: the next offer brings the next one. Leaving
    // through the level-end handler with challenge mode off would offer this one again, since
    // the level just won is still the offer level.
    void Decline();
    void BackToLevels();

    void OnCreate() override;

private:
    engine::Routine ShowAfterDelay();
    engine::RoutineHandle pendingShow_;
};

}  // namespace KUI
