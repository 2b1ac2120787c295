// The texts of the HUD's one-line notices.
#pragma once

#include <string>

#include "engine/data/Asset.h"

class UIMessagesSettings : public engine::Asset {
public:
    std::string videoNotAvailable;
    std::string noCoins;

    static void RegisterType();
};
