// AudioSource: the component that plays sounds. One-shots overlap (each PlayOnce starts its
// own voice); a main clip plays with Play/Stop, once or looping. Volume and mute apply at once
// to every sound of the source that is already playing. Disabling the source stops its sounds;
// the engine's pause notice pauses and resumes them.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    static void RegisterType();
    // --- set by data
    const AudioClip* clip = nullptr;  // the main clip of Play(); a cached clip (AudioClip::Load)
    bool loop = false;                // the main clip repeats until Stop()
    bool playOnAwake = false;         // Play() when the source becomes enabled

    // Linear gain in [0, 1], default 1 (values outside are clamped).
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // A muted source keeps playing, inaudibly; unmuting restores its volume.
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Plays `clip` once at volume × volumeScale (volumeScale ≥ 0, the product clamped to 1),
    // over whatever this source is already playing.
    void PlayOnce(const AudioClip& clip, float volumeScale = 1);
    // Plays the main clip from its start (restarting it when it plays already).
    void Play();
    // Stops every sound of this source: the main clip and its one-shots.
    void Stop();
    // Whether any sound of this source is playing (paused ones count).
    bool isPlaying() const;
    // Sounds of this source playing now, one-shots included.
    int playingCount() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool paused) override;

private:
    struct Voice {
        VoiceId id;
        float scale = 1;
    };
    float EffectiveVolume(float scale) const;
    void ApplyVolume();
    void ForgetEnded();
    bool CanPlay(const char* what);

    float volume_ = 1;
    bool mute_ = false;
    bool warnedDisabled_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;  // capacity reserved at creation: PlayOnce allocates nothing
};

}  // namespace engine
