/*
 * Plays clips on SDL2_mixer channels, where a voice's slot is its channel number. Start converts
 * the clip, or finds its earlier conversion, takes a channel and stamps it with a new generation.
 * Later calls compare that stamp through Owns, so an id whose channel was reused has no effect.
 * Conversions are keyed by clip address, so ReleaseClip must run before a clip's memory can be
 * reused.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// These are the values asked for; Open reads back what the device really uses, and Convert targets
// that.
constexpr int kDeviceRate = 48000;
constexpr int kDeviceChannels = 2;
// About 21 ms at 48 kHz: short enough that a shot sounds with its muzzle flash.
constexpr int kDeviceBufferFrames = 1024;
// Mixer groups, so stealing a voice for a one-shot never cuts a looping sound.
constexpr int kOneShotGroup = 1;
constexpr int kMainGroup = 2;
constexpr int kLoopForever = -1;

// Gain 0.5 becomes 64 of 128; 0.3 gives 38.4 and rounds to 38.
int ToMixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, kDeviceChannels, kDeviceBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend);
    // The mixer starts with only 8 channels, fewer than the slots TakeChannel scans.
    Mix_AllocateChannels(kAudioVoiceCount);
    Mix_QuerySpec(&backend->deviceRate_, &backend->deviceFormat_, &backend->deviceChannels_);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Order matters: channels stop before their chunks are freed, and chunks are freed while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [clip, p] : prepared_) Mix_FreeChunk(p.chunk);
    prepared_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Convert(const AudioClip& clip) {
    if (clip.IsEmpty()) return nullptr;
    if (auto it = prepared_.find(&clip); it != prepared_.end()) return it->second.chunk;
    // For a recipe clip this is where the sound gets synthesised, which Prepare brings forward to
    // load time.
    const std::vector<float>& samples = clip.samples();
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, uint8_t(clip.channels()), clip.sampleRate(),
                                                 deviceFormat_, uint8_t(deviceChannels_), deviceRate_);
    if (!stream) {
        Log::Error("Audio: cannot convert '" + clip.name() + "': " + SDL_GetError());
        return nullptr;
    }
    Prepared p;
    SDL_AudioStreamPut(stream, samples.data(), int(samples.size() * sizeof(float)));
    // Pushes out the tail held back by the resampler; without it the end of the sound would be
    // missing.
    SDL_AudioStreamFlush(stream);
    p.bytes.resize(size_t(SDL_AudioStreamAvailable(stream)));
    int got = SDL_AudioStreamGet(stream, p.bytes.data(), int(p.bytes.size()));
    SDL_FreeAudioStream(stream);
    p.bytes.resize(size_t(std::max(0, got)));
    if (p.bytes.empty()) return nullptr;
    // The chunk points into `p.bytes` without copying, so the bytes must live as long as the
    // chunk.
    p.chunk = Mix_QuickLoad_RAW(p.bytes.data(), uint32_t(p.bytes.size()));
    if (!p.chunk) return nullptr;
    // Moving the vector keeps its buffer, and the map does not relocate entries as it grows, so
    // the chunk's pointer stays valid.
    return prepared_.emplace(&clip, std::move(p)).first->second.chunk;
}

// Returns an idle channel, else halts the oldest one-shot and returns its channel. Paused channels
// count as playing and are not idle. The result is -1 when main voices hold every channel.
int MixerAudioBackend::TakeChannel() {
    for (int c = 0; c < kAudioVoiceCount; ++c)
        if (!Mix_Playing(c)) return c;
    int oldest = Mix_GroupOldest(kOneShotGroup);
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

VoiceId MixerAudioBackend::Start(const AudioClip& clip, float volume, bool loop, VoiceKind kind) {
    if (clip.IsEmpty()) return {};
    Mix_Chunk* chunk = Convert(clip);
    int channel = chunk ? TakeChannel() : -1;
    if (channel < 0) return {};
    // The volume is set before the channel starts, so no sample plays at a former voice's level.
    Mix_Volume(channel, ToMixerVolume(volume));
    // Set on each start, because a channel may have served the other kind before.
    Mix_GroupChannel(channel, kind == VoiceKind::OneShot ? kOneShotGroup : kMainGroup);
    if (Mix_PlayChannel(channel, chunk, loop ? kLoopForever : 0) < 0) return {};
    generations_[size_t(channel)] = NextGeneration();
    return {channel, generations_[size_t(channel)]};
}

// A finished voice still owns its channel until the next Start there, which is why IsPlaying also
// asks the mixer. Generations begin at 1, so the zeroed entries match no issued id.
bool MixerAudioBackend::Owns(VoiceId voice) const {
    return voice.slot >= 0 && voice.slot < kAudioVoiceCount && generations_[size_t(voice.slot)] == voice.generation;
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const { return Owns(voice) && Mix_Playing(voice.slot) != 0; }

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Owns(voice)) Mix_Volume(voice.slot, ToMixerVolume(volume));
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (!Owns(voice)) return;
    if (paused)
        Mix_Pause(voice.slot);
    else
        Mix_Resume(voice.slot);
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (Owns(voice)) Mix_HaltChannel(voice.slot);
}

void MixerAudioBackend::ReleaseClip(const AudioClip& clip) {
    auto it = prepared_.find(&clip);
    if (it == prepared_.end()) return;
    Mix_FreeChunk(it->second.chunk);  // halts every channel playing it first
    prepared_.erase(it);
}

// Passing -1 to Mix_Volume reads the level without changing it.
int MixerAudioBackend::ChannelVolume(VoiceId voice) const { return Owns(voice) ? Mix_Volume(voice.slot, -1) : -1; }

std::vector<int> MixerAudioBackend::PlayingChannelVolumes() const {
    std::vector<int> out;
    for (int c = 0; c < kAudioVoiceCount; ++c)
        if (Mix_Playing(c)) out.push_back(Mix_Volume(c, -1));
    return out;
}

}  // namespace engine
