// One tagged clip of the sound manager's list, set in the scene data.
#pragma once

#include <string>

namespace engine {
class AudioClip;
}

namespace Korvel::Audio {

struct AudioClipElement {
    static void RegisterType();

    const engine::AudioClip* _clip = nullptr;  // a cached clip (AudioClip::Load); null: empty
    std::string _tag;                          // matched exactly, case-sensitive
};

}  // namespace Korvel::Audio
