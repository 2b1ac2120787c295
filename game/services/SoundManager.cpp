/*
 * Turns a tag into a clip and plays it on the shared audio source. PlaySound builds the full tag,
 * FindElement looks it up, and the source plays the result; Mute and Unmute set the volume of that
 * same source.
 */
#include "game/services/SoundManager.h"

#include <charconv>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"

namespace Korvel::Audio {
namespace {

constexpr float kMutedVolume = 0;
constexpr float kFullVolume = 1;

}  // namespace

void SoundManager::PlaySound(std::string_view tag, int maxIndex) {
    tagBuffer_.assign(tag);
    if (maxIndex > 0) {
        // Sixteen characters hold any 32-bit number, which needs at most eleven, so the conversion
        // result is not checked for an error.
        char digits[16];
        // The upper bound is exclusive, hence the added one: a maxIndex of 3 calls Range(1, 4) and
        // gives 1, 2 or 3.
        int variant = engine::Random::Range(1, maxIndex + 1);
        auto written = std::to_chars(digits, digits + sizeof digits, variant);
        tagBuffer_.append(digits, written.ptr);
    }
    const AudioClipElement* element = FindElement(tagBuffer_);
    // An unknown tag, an element without a clip and an empty clip share one message. This comes
    // before the source check, so a wrong tag is reported even when nothing could play.
    if (!element || !element->_clip || element->_clip->IsEmpty()) {
        engine::Log::Error("[SoundManager] Tag [" + tagBuffer_ + "] not found!");
        return;
    }
    if (!_audioSource) {
        // Logged once per manager, or each sound request would repeat it.
        if (!warnedNoSource_) engine::Log::Error("[SoundManager] no audio source: sounds are not played");
        warnedNoSource_ = true;
        return;
    }
    _audioSource->PlayOnce(*element->_clip);
}

const AudioClipElement* SoundManager::FindElement(std::string_view tag) const {
    // The returned pointer refers into _elements and holds only until that vector changes;
    // PlaySound uses it straight away.
    for (const AudioClipElement& element : _elements)
        if (element._tag == tag) return &element;
    return nullptr;
}

void SoundManager::Mute() { SetVolume(kMutedVolume); }

void SoundManager::Unmute() { SetVolume(kFullVolume); }

void SoundManager::SetVolume(float volume) {
    if (_audioSource) _audioSource->SetVolume(volume);
}

void SoundManager::RegisterType() {
    engine::Reflect<SoundManager>("SoundManager")
        .Field("_elements", &SoundManager::_elements)
        .Field("_audioSource", &SoundManager::_audioSource)
        .Required()
        .Method("Mute", &SoundManager::Mute)
        .Method("Unmute", &SoundManager::Unmute);
}

}  // namespace Korvel::Audio
