// The in-play button that offers to skip the level for a rewarded video. From level 3 on it
// comes in InGameSkipButtonSeconds after play starts, if the level is still being played, and
// goes out when the level ends or the skip is taken. GameStartedHandler and GameEndedHandler
// are wired in the scene to the game's start and end signals.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

class InGameSkipLevelButtonController : public engine::Component {
public:
    static constexpr int kFirstLevel = 3;
    static constexpr const char* kEnterTrigger = "enter";
    static constexpr const char* kExitTrigger = "exit";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> _anim;  // the animator on this object
    engine::RoutineHandle appearingRoutine;

    bool Showed() const { return _showed; }
    void Show();
    void Hide();
    void GameStartedHandler();
    void GameEndedHandler();
    engine::Routine AppearingRoutine();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    static void RegisterType();

private:
    void StopAppearing();
    void OnClicked();

    bool _showed = false;
};
