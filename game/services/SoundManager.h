// Placeholder of the sound manager of the services work: remembers the last request.
#pragma once
#include <string>

#include "game/core/Singleton.h"

namespace Korvel::Audio {
class SoundManager : public Singleton<SoundManager> {
public:
    std::string lastTag;
    int played = 0;
    void PlaySound(const std::string& tag, int /*variants*/) {
        lastTag = tag;
        ++played;
    }
};
}  // namespace Korvel::Audio
