#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// A plain pointer (never destroyed itself) cleared before the backend is deleted, so clips
// freed while or after the backend goes away at exit never reach a dying backend.
AudioBackend* gBackend = nullptr;

void Replace(AudioBackend* next) {
    AudioBackend* old = gBackend;
    gBackend = next;
    delete old;
}

struct CloseAtExit {
    ~CloseAtExit() { Replace(nullptr); }
} gCloseAtExit;

}  // namespace

void AudioSystem::Init(bool headless) {
    if (headless) {
        UseBackend(std::make_unique<SilentAudioBackend>());
        return;
    }
    Replace(nullptr);  // the device opens at most once
    std::string error;
    std::unique_ptr<AudioBackend> mixer = MixerAudioBackend::Open(error);
    if (!mixer) {
        Log::Warning("Audio: the audio device cannot be opened (" + error + "); the game plays silent");
        mixer = std::make_unique<SilentAudioBackend>();
    }
    UseBackend(std::move(mixer));
}

void AudioSystem::Shutdown() { UseBackend(std::make_unique<SilentAudioBackend>()); }

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) { Replace(backend.release()); }

AudioBackend& AudioSystem::backend() {
    if (!gBackend) Replace(new SilentAudioBackend);
    return *gBackend;
}

SilentAudioBackend* AudioSystem::silent() { return dynamic_cast<SilentAudioBackend*>(&backend()); }

void AudioSystem::ClipDestroyed(const AudioClip& clip) {
    if (gBackend) gBackend->ReleaseClip(clip);
}

void AudioSystem::Animate() { backend().Update(Time::unscaledDeltaTime()); }

}  // namespace engine
