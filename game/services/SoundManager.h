// Sound effects by tag. Only the call the screens make is here; sound is built with the
// platform services.
#pragma once

#include <string_view>

#include "game/core/Singleton.h"

namespace Korvel::Audio {

class SoundManager : public Singleton<SoundManager> {
public:
    static void RegisterType();

    // variants -1: the tag as given, no random suffix.
    void PlaySound(std::string_view tag, int variants);
};

}  // namespace Korvel::Audio
