// What plays the voices of the audio sources: SDL2_mixer on a real device, or the silent
// backend (headless runs, tests, no device) that keeps the same bookkeeping without sound.
// All calls come from the main thread.
#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// Mixer voices available at once; more overlapping one-shots than this take the place of the
// oldest one-shot.
constexpr int kAudioVoiceCount = 32;

// One playing sound. It stays valid after the sound ends (IsPlaying turns false) and never
// refers to a later sound that reuses the same voice.
struct VoiceId {
    int32_t slot = -1;
    uint32_t generation = 0;
    bool IsValid() const { return slot >= 0; }
};

enum class VoiceKind { OneShot, Main };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts `clip` at `volume` (linear gain in [0, 1]); an invalid id when nothing can play
    // (an empty clip, every voice taken by looping sounds).
    virtual VoiceId Start(const AudioClip& clip, float volume, bool loop, VoiceKind kind) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Gets a freshly loaded clip ready to play (the mixer converts it now rather than at its
    // first play, in the middle of the action).
    virtual void Prepare(const AudioClip& /*clip*/) {}
    // Once per frame with the real seconds elapsed.
    virtual void Update(float /*realSeconds*/) {}
    // The clip is about to be freed: stop its voices, drop what was prepared for it.
    virtual void ReleaseClip(const AudioClip& clip) = 0;

protected:
    // Process-wide, so an id kept from a former backend never matches a voice of this one.
    static uint32_t NextGeneration() {
        static uint32_t next = 0;
        return ++next;
    }
};

}  // namespace engine
