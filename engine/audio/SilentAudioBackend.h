// The backend of headless runs and of machines without an audio device: no sound, but voices
// start, last as long as their clip (in real time, advanced by Update), loop, pause, change
// volume and end just as on the mixer, and every request is counted, so tests can read what
// the game played and at which volume.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    VoiceId Start(const AudioClip& clip, float volume, bool loop, VoiceKind kind) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void Update(float realSeconds) override;
    void ReleaseClip(const AudioClip& clip) override;

    // --- what was played (by clip name), for tests
    // Requests, counted even when the clip was empty and nothing could sound.
    int PlayOnceCount(std::string_view clipName) const;
    int PlayCount(std::string_view clipName) const;  // Play() of a main clip
    int TotalPlayOnceCount() const { return totalPlayOnce_; }
    void ResetCounts();
    // Voices sounding now, and the volume of each voice of a clip (in start order).
    int ActiveVoiceCount() const;
    std::vector<float> VolumesOf(std::string_view clipName) const;
    // The voice's current volume; -1 once it has ended.
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        float volume = 0;
        double remaining = 0;  // seconds left in the current pass
        uint64_t startOrder = 0;
        uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        bool paused = false;
        VoiceKind kind = VoiceKind::OneShot;
    };
    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice) { return const_cast<Voice*>(static_cast<const SilentAudioBackend*>(this)->Find(voice)); }
    int FreeSlot() const;

    std::array<Voice, kAudioVoiceCount> voices_{};
    std::map<std::string, int, std::less<>> playOnceCounts_;
    std::map<std::string, int, std::less<>> playCounts_;
    int totalPlayOnce_ = 0;
    uint64_t nextStartOrder_ = 0;
};

}  // namespace engine
