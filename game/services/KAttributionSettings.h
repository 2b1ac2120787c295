// The attribution SDK's settings (a configuration asset): its API key, 32 upper-case letters
// and digits. Never logged beyond its first 4 characters.
#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace Korvel::Attribution {

class KAttributionSettings : public engine::Asset {
public:
    std::string apiKey = "QH4NRA2WXLDBE6UFPC3KJ5MSYV8GHN0E";  // the documented default

    // What a log line or an event may show of the key.
    std::string KeyPrefix() const;

    static void RegisterType();
};

}  // namespace Korvel::Attribution
