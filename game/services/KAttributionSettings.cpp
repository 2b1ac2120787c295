/*
 * Cuts the API key down to the part that may be shown, and registers the key as a data field.
 */
#include "game/services/KAttributionSettings.h"

#include "engine/data/Reflect.h"

namespace Korvel::Attribution {
namespace {
constexpr size_t kShownKeyCharacters = 4;
}

// A key of four characters or fewer comes back whole, since substr stops at the end.
std::string KAttributionSettings::KeyPrefix() const { return apiKey.substr(0, kShownKeyCharacters); }

void KAttributionSettings::RegisterType() {
    engine::Reflect<KAttributionSettings>("KAttributionSettings").Field("apiKey", &KAttributionSettings::apiKey);
}

}  // namespace Korvel::Attribution
