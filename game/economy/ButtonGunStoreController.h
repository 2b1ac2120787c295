// The start screen's gun store button. Only what the game flow calls is here; the shop is
// built with the economy.
#pragma once

#include "engine/scene/Component.h"

class ButtonGunStoreController : public engine::Component {
public:
    static void RegisterType();

    void Show();
    void Hide();
};
