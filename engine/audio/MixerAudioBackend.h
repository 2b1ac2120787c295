// The SDL2_mixer backend: one mixer channel per voice. Each clip is converted once to the
// device's format (on its first play) and kept until the clip is freed or the device closes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default device (SDL's own choice of driver, or $SDL_AUDIODRIVER); null with
    // the reason in `error` when it cannot.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;

    const char* name() const override { return "SDL2_mixer"; }
    VoiceId Start(const AudioClip& clip, float volume, bool loop, VoiceKind kind) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void ReleaseClip(const AudioClip& clip) override;
    void Prepare(const AudioClip& clip) override { Convert(clip); }

    // The voice's channel volume in the mixer's units [0, 128], -1 for a voice not its own (tests).
    int ChannelVolume(VoiceId voice) const;
    // The volume of each channel playing now, in channel order (tests).
    std::vector<int> PlayingChannelVolumes() const;

private:
    struct Prepared {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> bytes;  // the chunk's samples, in the device's format
    };
    MixerAudioBackend() = default;
    Mix_Chunk* Convert(const AudioClip& clip);
    int TakeChannel();
    bool Owns(VoiceId voice) const;

    int deviceRate_ = 0;
    uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::array<uint32_t, kAudioVoiceCount> generations_{};
    std::unordered_map<const AudioClip*, Prepared> prepared_;
};

}  // namespace engine
