/*
 * Exposes the notice texts to reflection, so they can be set in data.
 */
#include "game/hud/UIMessagesSettings.h"

#include "engine/data/Reflect.h"

void UIMessagesSettings::RegisterType() {
    using S = UIMessagesSettings;
    engine::Reflect<S>("UIMessagesSettings").Field("videoNotAvailable", &S::videoNotAvailable).Field("noCoins", &S::noCoins);
}
