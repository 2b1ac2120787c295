// The tap-to-start overlay: an animated hand over a full-screen touch area. A touch hides it
// and raises TutorialHideAction (the game then starts play); a touch within the guard time
// after showing is remembered and acted on when the guard time ends.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
}

namespace KUI {

class TutorialManager : public engine::Component {
public:
    static void RegisterType();

    float timeNotInteractable = 0;                       // real seconds of the guard after showing
    engine::Ref<engine::SceneObject> tutorialContainer;  // the first child: the hand and its animation
    engine::Ref<engine::Button> buttonBackGround;        // on the container's first child: the touch area
    float timeWhenShowIsCalled = 0;                      // real time of the last show
    bool isShowing = false;
    bool triggeredHide = false;  // a touch was taken since the last show
    engine::RoutineHandle scheduledHide;

    void OnEnable() override;
    void OnDisable() override;

    void Show();
    void Hide();
    void SetObjectActivationState();
    // The touch area's click.
    void UserIterationTrigged();
    void HideTutorial();
    engine::Routine ScheduleHideTutorial(float time);
};

}  // namespace KUI
