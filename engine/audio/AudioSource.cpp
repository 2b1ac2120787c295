/*
 * Holds the ids of the voices it started and passes play, stop, pause and volume requests on to
 * the current backend. There is one main voice, replaced by each Play, and a list of overlapping
 * one-shots. Each voice keeps its own scale, so a later volume or mute change can recompute its
 * gain. Ended one-shots stay listed until the next PlayOnce, which does no harm because backends
 * ignore ids that no longer match. OnCreate has to run before PlayOnce, which takes the reserved
 * capacity as its limit.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void AudioSource::OnCreate() {
    oneShots_.reserve(kAudioVoiceCount);
    Engine::Get().System<AudioSystem>();  // so voices are advanced every frame
}

void AudioSource::OnEnable() {
    // Happens on each enabling, not just the first, since disabling stopped the sound.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnPause(bool paused) {
    AudioBackend& b = AudioSystem::backend();
    b.SetPaused(main_.id, paused);
    for (const Voice& v : oneShots_) b.SetPaused(v.id, paused);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

// Volume 0.5 with scale 1.5 gives 0.75; with scale 3 it is capped at 1. Muting leaves `volume_`
// untouched, so unmuting needs no saved value.
float AudioSource::EffectiveVolume(float scale) const { return mute_ ? 0.0f : std::min(1.0f, volume_ * scale); }

void AudioSource::ApplyVolume() {
    AudioBackend& b = AudioSystem::backend();
    b.SetVolume(main_.id, EffectiveVolume(main_.scale));
    for (const Voice& v : oneShots_) b.SetVolume(v.id, EffectiveVolume(v.scale));
}

void AudioSource::ForgetEnded() {
    AudioBackend& b = AudioSystem::backend();
    std::erase_if(oneShots_, [&](const Voice& v) { return !b.IsPlaying(v.id); });
}

// `what` names the refused call in the log. Play and PlayOnce share the one warning, and enabling
// the source does not re-arm it.
bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    // Once per source: a disabled source asked every frame would flood the log.
    if (!warnedDisabled_)
        Log::Warning(std::string("AudioSource on '") + (sceneObject() ? sceneObject()->name() : "?") + "': " + what +
                     " refused, the source is disabled or inactive");
    warnedDisabled_ = true;
    return false;
}

void AudioSource::PlayOnce(const AudioClip& clip, float volumeScale) {
    if (!CanPlay("PlayOnce")) return;
    ForgetEnded();
    // Ended voices are already gone, so a full list means live one-shots only. Dropping the oldest
    // entry keeps push_back from reallocating.
    if (oneShots_.size() == oneShots_.capacity()) oneShots_.erase(oneShots_.begin());
    // The cap in EffectiveVolume only limits the top, so a negative scale is raised to 0 here.
    float scale = std::max(0.0f, volumeScale);
    VoiceId id = AudioSystem::backend().Start(clip, EffectiveVolume(scale), false, VoiceKind::OneShot);
    if (id.IsValid()) oneShots_.push_back({id, scale});
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        Log::Warning("AudioSource on '" + sceneObject()->name() + "': Play() without a clip");
        return;
    }
    AudioBackend& b = AudioSystem::backend();
    // Stopping first frees the voice, so a restart need not take one from a one-shot. An invalid
    // or ended id is ignored.
    b.Stop(main_.id);
    main_ = {b.Start(*clip, EffectiveVolume(1), loop, VoiceKind::Main), 1};
}

void AudioSource::Stop() {
    AudioBackend& b = AudioSystem::backend();
    b.Stop(main_.id);
    main_ = {};
    for (const Voice& v : oneShots_) b.Stop(v.id);
    // clear() keeps the capacity that PlayOnce relies on.
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return playingCount() > 0; }

int AudioSource::playingCount() const {
    const AudioBackend& b = AudioSystem::backend();
    int n = b.IsPlaying(main_.id) ? 1 : 0;
    for (const Voice& v : oneShots_) n += b.IsPlaying(v.id) ? 1 : 0;
    return n;
}

// Volume and mute are registered through their setters, so values from data are clamped and reach
// playing voices too.
void AudioSource::RegisterType() {
    Reflect<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
