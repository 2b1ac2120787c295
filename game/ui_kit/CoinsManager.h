// The coin label screen's component (the wallet). Only what the hub and the tuning asset use
// is here; its own behaviour is built with the wallet.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "game/ui_kit/Coins.h"

namespace KUI {

class CoinsManager : public engine::Component {
public:
    static void RegisterType();

    // A weighted coin reward of the tuning asset's reward tables.
    struct CoinsReward {
        int32_t value = 0;        // coins
        int32_t probability = 0;  // weight in percent
    };

    void SetSettings(Coins::COLOR_CONTAINER colorContainer);
};

}  // namespace KUI
