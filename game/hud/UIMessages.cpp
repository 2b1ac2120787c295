/*
 * Shows a short notice and hides it again after a delay. The public methods pick a text from the
 * settings asset, ShowMessage puts it up, and the HideLater coroutine takes it down.
 */
#include "game/hud/UIMessages.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/hud/UIMessagesSettings.h"

void UIMessages::RegisterType() {
    using C = UIMessages;
    engine::Reflect<C>("UIMessages")
        .Field("container", &C::container)
        .Required()
        .Field("settings", &C::settings)
        .Required()
        .Field("text", &C::text)
        .Required()
        .Field("showSeconds", &C::showSeconds)
        .Method("ShowVideoNotAvailable", &C::ShowVideoNotAvailable)
        .Method("ShowNotEnoughCoins", &C::ShowNotEnoughCoins);
}

void UIMessages::ShowVideoNotAvailable() {
    if (settings) ShowMessage(settings->videoNotAvailable);
}

void UIMessages::ShowNotEnoughCoins() {
    if (settings) ShowMessage(settings->noCoins);
}

void UIMessages::ShowMessage(const std::string& message) {
    // The container's active state doubles as the busy flag, so at most one HideLater runs per
    // notice and none cuts a later notice short.
    if (!container || container->activeSelf()) return;
    if (text) text->text = message;
    container->SetActive(true);
    StartRoutine(HideLater());
}

engine::Routine UIMessages::HideLater() {
    co_await engine::WaitRealSeconds(showSeconds);
    if (container) container->SetActive(false);
}
