/*
 * Switches hint screens on and off by number. OnEnable adds Show and Hide to the class-wide slots,
 * and both end in SetShown; disabling does not unsubscribe, only destruction does.
 */
#include "game/core/tutorial/UITutorialScreens.h"

#include "engine/data/Reflect.h"

namespace Korvel::GameUI {

void UITutorialScreens::OnEnable() {
    // Enabling can happen repeatedly; without this test each request would be heard several times.
    if (subscribed_) return;
    OnShow.Add(this, &UITutorialScreens::Show);
    OnHide.Add(this, &UITutorialScreens::Hide);
    subscribed_ = true;
}

// At destruction, also when the engine ends without destroying its scenes one by one.
void UITutorialScreens::Unsubscribe() {
    if (!subscribed_) return;
    OnShow.Remove(this, &UITutorialScreens::Show);
    OnHide.Remove(this, &UITutorialScreens::Hide);
    subscribed_ = false;
}

void UITutorialScreens::Show(int idx) { SetShown(idx, true); }

void UITutorialScreens::Hide(int idx) { SetShown(idx, false); }

void UITutorialScreens::SetShown(int idx, bool shown) {
    // A number without a screen is ignored, as is an empty entry below.
    if (idx < 0 || idx >= int(screens.size())) return;
    engine::SceneObject* screen = screens[size_t(idx)].Get();
    if (screen && screen->activeSelf() != shown) screen->SetActive(shown);
}

void UITutorialScreens::RegisterType() {
    engine::Reflect<UITutorialScreens>("UITutorialScreens")
        .Field("screens", &UITutorialScreens::screens)
        .Method("Show", &UITutorialScreens::Show)
        .Method("Hide", &UITutorialScreens::Hide);
}

}  // namespace Korvel::GameUI
