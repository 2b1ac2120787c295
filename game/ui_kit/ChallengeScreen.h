// ChallengeScreen: one of the challenge's popups — the offer after a challenge-offer level,
// the win, the loss. The scene shows it on the matching signal; its buttons are wired in data
// to Accept (play the challenge), Decline (go on to the next level) or Hide plus the game
// manager's level-end handler (back to normal play).
#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}
class SharedBool;

namespace KUI {

class ChallengeScreen : public engine::Component {
public:
    static void RegisterType();

    engine::Ref<engine::SceneObject> container;  // the popup, hidden while the screen is down
    SharedBool* challengeMode = nullptr;
    float showDelay = 0;  // game seconds from the signal to the popup (a death is seen first)

    bool shown() const;
    void Show();
    void Hide();
    void Accept();
    void Decline();

    void OnCreate() override;

private:
    engine::Routine ShowAfterDelay();
    engine::RoutineHandle pendingShow_;
};

}  // namespace KUI
