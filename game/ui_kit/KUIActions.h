// The UI kit's hub of class-wide action slots. Game code and KUITemplateManager raise them;
// every screen subscribes its handlers while enabled. Declaration order is part of the kit.
#pragma once

#include "engine/core/Slot.h"
#include "game/ui_kit/GratificationsManger.h"

namespace engine {
// Only a pointer to Sprite passes through a slot, so the full type is not needed.
class Sprite;
}

namespace KUI {

class KUIActions {
public:
    static inline engine::Slot<> TutorialShowAction;
    static inline engine::Slot<> TutorialHideAction;
    static inline engine::Slot<> ShowPauseAction;
    static inline engine::Slot<> HidePauseAction;
    static inline engine::Slot<> PauseOpenAction;
    static inline engine::Slot<> PauseCloseAction;
    static inline engine::Slot<> ClickVibrationAction;
    static inline engine::Slot<> ClickRestartAction;
    static inline engine::Slot<> ClickSoundsAction;
    static inline engine::Slot<> WinContinueButtonPressedAction;
    static inline engine::Slot<int> ShowLevelCompleteAction;
    static inline engine::Slot<> HideLevelCompleteAction;
    static inline engine::Slot<> LoseContinueButtonPressedAction;
    static inline engine::Slot<> ShowLevelLostAction;
    static inline engine::Slot<> HideLevelLostAction;
    // A new level is set up: the end screens of the last one go at once instead of fading out
    // over the new level.
    static inline engine::Slot<> ClearLevelEndScreensAction;
    static inline engine::Slot<> SkipLevelAction;
    static inline engine::Slot<> ShowCoinsLabelAction;
    // Carries the amount to add, not the new total.
    static inline engine::Slot<int> AddCoinsAction;
    static inline engine::Slot<int> RemoveCoinsAction;
    static inline engine::Slot<> MultiplyButtonAction;
    static inline engine::Slot<> MultiplyAction;
    static inline engine::Slot<> HideCoinsLabelAction;
    static inline engine::Slot<> HideMultiplyPanel;
    // Carries the score to reach; the lobby asks for 3.
    static inline engine::Slot<int> ShowProgressBarAction;
    static inline engine::Slot<> HideProgressBarAction;
    static inline engine::Slot<> ResetProgressBarAction;
    static inline engine::Slot<int> AddPointsAction;
    // Carries from, to and the skin's sprite, in that order. The two floats have the same type, so
    // the compiler does not notice if they are swapped.
    static inline engine::Slot<float, float, const engine::Sprite*> ShowSkinProgression;
    static inline engine::Slot<> HideSkinProgression;
    static inline engine::Slot<> HideSkin;
    static inline engine::Slot<> GetSkin;
    static inline engine::Slot<> LoseSkin;
    // Two façade calls raise this: ShowLevelLabel, which respects UIdisable, and ShowLVLLBL, which
    // does not.
    static inline engine::Slot<> ShowLevelLabelAction;
    static inline engine::Slot<> HideLevelLabelAction;
    static inline engine::Slot<> UpgradeLevelLabelAction;
    static inline engine::Slot<int> ForceLevelLabel;
    static inline engine::Slot<> ResetLevelLabelAction;
    // The argument picks the sentence; ShowCompletedGratification uses this slot with COMPLETED.
    // The cycle and random slots below carry no argument, so the choice there is left to the
    // handler.
    static inline engine::Slot<GratificationsManger::SENTENCE> ShowGratification;
    static inline engine::Slot<> ShowGratificationsCicle;
    static inline engine::Slot<> ShowRandomGratification;
    static inline engine::Slot<> ResetGratificationCicle;
    static inline engine::Slot<> ShowScoreAction;
    static inline engine::Slot<> HideScoreAction;
    static inline engine::Slot<int> AddScoreAction;
};

}  // namespace KUI
