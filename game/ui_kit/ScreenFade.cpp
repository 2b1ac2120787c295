/*
 * Both calls first kill the tween keyed to the panel, so a fade still running cannot overwrite the
 * colour they set.
 */
#include "game/ui_kit/ScreenFade.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"

namespace KUI {

void FadeDimmingPanel(engine::UIImage* panel, bool fadeIN, float shownAlpha, float seconds) {
    if (!panel) return;
    engine::Tweens::KillTarget(panel);
    panel->touchable = fadeIN;
    // With shownAlpha 0.6 a fade in runs from 0 to 0.6 and a fade out from 0.6 to 0, whatever
    // alpha the panel had before.
    float from = fadeIN ? 0 : shownAlpha;
    float to = fadeIN ? shownAlpha : 0;
    panel->color = engine::Color{0, 0, 0, from};
    engine::Tweens::To([panel] { return panel->color; }, [panel](engine::Color c) { panel->color = c; },
                       engine::Color{0, 0, 0, to}, seconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(panel);
}

void ClearDimmingPanel(engine::UIImage* panel) {
    if (!panel) return;
    engine::Tweens::KillTarget(panel);
    panel->touchable = false;
    panel->color.a = 0;
}

}  // namespace KUI
