// The start screen's gun store button. It is hidden whenever the component is enabled, until
// the game flow shows it; a tap hides it, and the scene wires what else the tap opens (the
// owned-guns collection). Its animator plays the "enter" and "exit" triggers; its picture is
// the equipped gun.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
class UIImage;
}  // namespace engine

class ButtonGunStoreController : public engine::Component {
public:
    static void RegisterType();

    static constexpr const char* kEnterTrigger = "enter";
    static constexpr const char* kExitTrigger = "exit";

    engine::Ref<engine::Button> button;  // on a child: the controller's own object stays active
    engine::Ref<engine::Animator> _anim;
    bool _showed = false;
    engine::RoutineHandle appearingRoutine;
    engine::Ref<engine::UIImage> icon;  // optional: shows the equipped gun

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    bool Showed() const { return _showed; }

private:
    void SetOnlyTrigger(const char* trigger);
};
