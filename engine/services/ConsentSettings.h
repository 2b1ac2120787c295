// The consent dialog's configuration: the privacy-policy addresses it lists, in order. One
// asset of the game's data (assets/services/...), read by whoever builds the dialog.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

class ConsentSettings : public Asset {
public:
    std::vector<std::string> privacyPolicyLinks;

    static void RegisterType();
};

}  // namespace engine
