// Which of the UI kit's elements follow the panel's hide-UI switch.
#pragma once

#include "engine/data/Asset.h"

namespace Korvel {

class HideUISettings : public engine::Asset {
public:
    bool settings = true;  // the pause button
    bool levelLabel = true;
    bool tutorial = true;  // the tutorial hand

    void SetUIElement(bool active) const;

    static void RegisterType();
};

}  // namespace Korvel
