// The UI kit's showcase scene (kickback --scene KUIDemo): a panel of buttons, each opening one
// of the kit's screens through KUITemplateManager, so every screen can be tried without the
// game. The follow-up buttons of the progress bar and the level label appear only once their
// screen was built by the style asset (someone listens to its show action). The strip lies
// under the screens, so each is seen whole; the level end screens close from their own buttons.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace KUIDemo {

class KUIDemoManager : public engine::Component {
public:
    static constexpr int kProgressBarTarget = 25;
    static constexpr int kProgressBarStep = 5;
    static constexpr int kLevelCompletedStarsLimit = 4;  // stars drawn from 0..3

    static inline engine::Ref<KUIDemoManager> instance;

    engine::Ref<engine::Button> BT_TUTORIAL, BT_LVC, BT_GO, BT_PB_show, BT_PB_add, BT_PB_hide, BT_PB_reset,
        BT_Lev_show, BT_Lev_add, BT_Lev_hide, BT_Lev_reset, BT_gratification, BT_completed;

    void OnCreate() override;
    void OnStart() override;

    static void RegisterType();

private:
    void Tutorial();
    void LevelCompleted();
    void GameLost();
    void ProgressBarShow();
    void ProgressBarHide();
    void ProgressBarReset();
    void ProgressBarAdd();
    void LevelLabelShow();
    void LevelLabelHide();
    void LevelLabelReset();
    void LevelLabelAdd();
    void Gratification();
    void Completed();
    void SetProgressBarButtons(bool on);
    void SetLevelLabelButtons(bool on);
};

}  // namespace KUIDemo
