// The audio device of the process and its part in the frame. The app calls Init once at
// start-up: headless runs (and a machine whose device cannot open, reported in one log line)
// use the silent backend; until Init the backend is silent too, so tests need no set-up.
// The per-engine system advances the backend once a frame (silent voices end in real time).
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class AudioClip;
class SilentAudioBackend;

class AudioSystem final : public EngineSystem {
public:
    // Chooses the backend: silent when `headless`, else SDL2_mixer on the default device.
    static void Init(bool headless);
    // Closes the device (app exit); the backend is silent afterwards.
    static void Shutdown();
    // Replaces the backend (tests of a specific backend). Voices of the old one are dropped.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // The silent backend when it is the one in use, else null (tests read its counts).
    static SilentAudioBackend* silent();

    // Called by ~AudioClip so no backend keeps a voice or a converted copy of a freed clip.
    static void ClipDestroyed(const AudioClip& clip);

    void Animate() override;
};

}  // namespace engine
