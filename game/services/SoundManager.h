// Every sound effect of the game, played by tag on one audio source: callers name a sound
// ("win", "coin+") and may ask for a random numbered variant ("gun" with 3 becomes gun1, gun2
// or gun3). It is also the single place where the game is muted (by the pause menu).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/services/AudioClipElement.h"

namespace engine {
class AudioSource;
}

namespace Korvel::Audio {

class SoundManager : public Singleton<SoundManager> {
public:
    static void RegisterType();

    // --- set by data
    std::vector<AudioClipElement> _elements;  // searched in order: the first of a tag wins
    engine::Ref<engine::AudioSource> _audioSource;

    // Plays the clip tagged `tag` once, over whatever is playing. maxIndex > 0 appends a
    // random variant number 1..maxIndex (from the game's seeded generator); otherwise the tag
    // is used as given. A tag without a clip logs "[SoundManager] Tag [<tag>] not found!".
    void PlaySound(std::string_view tag, int maxIndex);
    // Volume 0 / 1 of the source, at once for the sounds already playing too.
    void Mute();
    void Unmute();

private:
    const AudioClipElement* FindElement(std::string_view tag) const;
    void SetVolume(float volume);

    std::string tagBuffer_;  // reused, so composing a variant's tag allocates once at most
    bool warnedNoSource_ = false;
};

}  // namespace Korvel::Audio
