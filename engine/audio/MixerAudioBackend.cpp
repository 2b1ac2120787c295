/*
 * Plays voices on SDL2_mixer channels through function pointers bound when the device opens. Start
 * converts the clip to the device's format, takes a channel and stamps it with a new generation;
 * the VoiceId it returns carries both numbers. Later calls on a voice go through Owns, so an id
 * whose channel has since been reused does nothing. The converted samples live in prepared_, keyed
 * by the clip's address, and must outlast the mixer chunks that point into them.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

// Rate and channel count are only a request; Convert uses what QuerySpec reports.
constexpr int kDeviceRate = 48000;
constexpr int kDeviceChannels = 2;
// About 21 ms at 48 kHz: short enough that a shot sounds with its muzzle flash.
constexpr int kDeviceBufferFrames = 1024;
// Mixer groups, so stealing a voice for a one-shot never cuts a looping sound.
constexpr int kOneShotGroup = 1;
constexpr int kMainGroup = 2;
// The mixer counts repeats after the first pass: 0 plays once, -1 repeats until halted.
constexpr int kLoopForever = -1;

// The mixer library, opened when a device is: a headless run never loads it (nor the codecs and
// sound servers it pulls in).
struct MixerApi {
    // decltype takes each signature from the SDL_mixer header without calling or linking the
    // function. The pointers are null until Load succeeds, so nothing may go through gMix before
    // that.
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_GroupOldest) GroupOldest = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_GroupChannel) GroupChannel = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;

    bool Load(std::string& error) {
#ifdef __EMSCRIPTEN__
        // The browser build links the mixer into the program.
        (void)error;
        OpenAudio = &::Mix_OpenAudio;
        AllocateChannels = &::Mix_AllocateChannels;
        QuerySpec = &::Mix_QuerySpec;
        HaltChannel = &::Mix_HaltChannel;
        FreeChunk = &::Mix_FreeChunk;
        CloseAudio = &::Mix_CloseAudio;
        QuickLoad_RAW = &::Mix_QuickLoad_RAW;
        Playing = &::Mix_Playing;
        GroupOldest = &::Mix_GroupOldest;
        Volume = &::Mix_Volume;
        GroupChannel = &::Mix_GroupChannel;
        PlayChannelTimed = &::Mix_PlayChannelTimed;
        Pause = &::Mix_Pause;
        Resume = &::Mix_Resume;
        return true;
#else
        // Static, so the library stays open after Load returns and the bound pointers stay valid.
        static SharedLibrary lib;
        if (!lib.Open("libSDL2_mixer-2.0.so.0", error)) return false;
        // The chain stops at the first symbol that cannot be bound, and Open then gives up.
        return lib.Bind(OpenAudio, "Mix_OpenAudio", error) &&
           lib.Bind(AllocateChannels, "Mix_AllocateChannels", error) &&
           lib.Bind(QuerySpec, "Mix_QuerySpec", error) &&
           lib.Bind(HaltChannel, "Mix_HaltChannel", error) &&
           lib.Bind(FreeChunk, "Mix_FreeChunk", error) &&
           lib.Bind(CloseAudio, "Mix_CloseAudio", error) &&
           lib.Bind(QuickLoad_RAW, "Mix_QuickLoad_RAW", error) &&
           lib.Bind(Playing, "Mix_Playing", error) &&
           lib.Bind(GroupOldest, "Mix_GroupOldest", error) &&
           lib.Bind(Volume, "Mix_Volume", error) &&
           lib.Bind(GroupChannel, "Mix_GroupChannel", error) &&
           lib.Bind(PlayChannelTimed, "Mix_PlayChannelTimed", error) &&
           lib.Bind(Pause, "Mix_Pause", error) &&
           lib.Bind(Resume, "Mix_Resume", error);
#endif
    }
};
MixerApi gMix;

// Maps linear gain to 0..128, rounded: 0.3 gives 38.4, so 38. The clamp also matters because
// Mix_Volume takes a negative value as a query and would leave the volume unchanged.
int ToMixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }


// The sound library prints every step of a failed device look-up on stderr (nine lines on a
// machine without a sound card); the failure is reported once, in our own line, instead.
#ifdef __EMSCRIPTEN__
// The browser's audio prints nothing, and no library can be opened there.
void SilenceAlsaMessages() {}
#else
extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaMessages() {
    using ErrorHandler = void(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int(ErrorHandler*);
    static SharedLibrary alsa;
    std::string ignored;
    // Without this library there are no messages to silence, so a failure here is not reported.
    if (!alsa.isOpen() && !alsa.Open("libasound.so.2", ignored)) return;
    SetErrorHandler* setHandler = nullptr;
    if (alsa.Bind(setHandler, "snd_lib_error_set_handler", ignored)) setHandler(&IgnoreAlsaMessage);
}
#endif

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (!gMix.Load(error)) return nullptr;
    // Must come before SDL starts its audio, since that is when devices are probed.
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (gMix.OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, kDeviceChannels, kDeviceBufferFrames) != 0) {
        error = SDL_GetError();
        // Balances the SDL_InitSubSystem above; from here on the destructor does it, as a backend
        // exists only once the device is open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend);
    gMix.AllocateChannels(kAudioVoiceCount);
    gMix.QuerySpec(&backend->deviceRate_, &backend->deviceFormat_, &backend->deviceChannels_);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels stop before their chunks go, and the chunks are freed before the bytes they point
    // into and while the mixer is still open.
    gMix.HaltChannel(-1);
    for (auto& [clip, p] : prepared_) gMix.FreeChunk(p.chunk);
    prepared_.clear();
    gMix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk or builds one; null for an empty clip or a failed conversion. Failures
// are not cached, so the next play tries again. For a recipe clip the first call also renders the
// samples, a cost Prepare can pay ahead of the first play.
Mix_Chunk* MixerAudioBackend::Convert(const AudioClip& clip) {
    if (clip.IsEmpty()) return nullptr;
    if (auto it = prepared_.find(&clip); it != prepared_.end()) return it->second.chunk;
    const std::vector<float>& samples = clip.samples();
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, uint8_t(clip.channels()), clip.sampleRate(),
                                                 deviceFormat_, uint8_t(deviceChannels_), deviceRate_);
    if (!stream) {
        Log::Error("Audio: cannot convert '" + clip.name() + "': " + SDL_GetError());
        return nullptr;
    }
    Prepared p;
    SDL_AudioStreamPut(stream, samples.data(), int(samples.size() * sizeof(float)));
    // The resampler holds back a tail until flushed; without this the end of the sound would be
    // missing. Half a second of mono at 44100 Hz goes in as 88200 bytes and comes out as about
    // 96000 for 16-bit stereo at 48 kHz.
    SDL_AudioStreamFlush(stream);
    p.bytes.resize(size_t(SDL_AudioStreamAvailable(stream)));
    int got = SDL_AudioStreamGet(stream, p.bytes.data(), int(p.bytes.size()));
    SDL_FreeAudioStream(stream);
    p.bytes.resize(size_t(std::max(0, got)));
    if (p.bytes.empty()) return nullptr;
    // The chunk points at these bytes rather than copying them. Moving `p` into the map keeps the
    // vector's buffer where it is, so the pointer stays good.
    p.chunk = gMix.QuickLoad_RAW(p.bytes.data(), uint32_t(p.bytes.size()));
    if (!p.chunk) return nullptr;
    return prepared_.emplace(&clip, std::move(p)).first->second.chunk;
}

// Prefers an idle channel, else cuts the longest-playing one-shot. When main clips hold every
// channel it returns -1 and the new sound is dropped.
int MixerAudioBackend::TakeChannel() {
    for (int c = 0; c < kAudioVoiceCount; ++c)
        if (!gMix.Playing(c)) return c;
    int oldest = gMix.GroupOldest(kOneShotGroup);
    if (oldest >= 0) gMix.HaltChannel(oldest);
    return oldest;
}

VoiceId MixerAudioBackend::Start(const AudioClip& clip, float volume, bool loop, VoiceKind kind) {
    if (clip.IsEmpty()) return {};
    Mix_Chunk* chunk = Convert(clip);
    int channel = chunk ? TakeChannel() : -1;
    if (channel < 0) return {};
    // The volume is set before the channel starts, so no sample plays at a former voice's level.
    gMix.Volume(channel, ToMixerVolume(volume));
    // Set on every start, because the channel may still be in the group of its former voice.
    gMix.GroupChannel(channel, kind == VoiceKind::OneShot ? kOneShotGroup : kMainGroup);
    if (gMix.PlayChannelTimed(channel, chunk, loop ? kLoopForever : 0, -1) < 0) return {};
    // From here on, ids handed out earlier for this channel fail Owns.
    generations_[size_t(channel)] = NextGeneration();
    return {channel, generations_[size_t(channel)]};
}

// A voice that has ended still owns its channel until Start reuses it, which is why IsPlaying asks
// the mixer as well. The range check comes first, as the slot indexes the array.
bool MixerAudioBackend::Owns(VoiceId voice) const {
    return voice.slot >= 0 && voice.slot < kAudioVoiceCount && generations_[size_t(voice.slot)] == voice.generation;
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const { return Owns(voice) && gMix.Playing(voice.slot) != 0; }

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Owns(voice)) gMix.Volume(voice.slot, ToMixerVolume(volume));
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (!Owns(voice)) return;
    if (paused)
        gMix.Pause(voice.slot);
    else
        gMix.Resume(voice.slot);
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (Owns(voice)) gMix.HaltChannel(voice.slot);
}

// Must run before the clip's memory is reused: a new clip at the same address would otherwise find
// the old sound in prepared_.
void MixerAudioBackend::ReleaseClip(const AudioClip& clip) {
    auto it = prepared_.find(&clip);
    if (it == prepared_.end()) return;
    gMix.FreeChunk(it->second.chunk);  // halts every channel playing it first
    prepared_.erase(it);
}

int MixerAudioBackend::ChannelVolume(VoiceId voice) const { return Owns(voice) ? gMix.Volume(voice.slot, -1) : -1; }

// Paused channels are included, since the mixer counts them as playing; a volume of -1 reads the
// level without changing it.
std::vector<int> MixerAudioBackend::PlayingChannelVolumes() const {
    std::vector<int> out;
    for (int c = 0; c < kAudioVoiceCount; ++c)
        if (gMix.Playing(c)) out.push_back(gMix.Volume(c, -1));
    return out;
}

}  // namespace engine
