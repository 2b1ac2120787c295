// PrizeManagerSettings: the prize draw's settings asset; it has no fields yet.
#pragma once

#include "engine/data/Asset.h"

namespace Korvel::PrizeManagement {

class PrizeManagerSettings : public engine::Asset {
public:
    static void RegisterType();
};

}  // namespace Korvel::PrizeManagement
