// AudioClip: a sound's PCM, from a synthesis recipe (data/sounds/<name>.json, see SoundRecipe.h)
// or a WAV file. Clips loaded by name are cached and live as long as the program, so data may
// hold them as plain pointers. A missing or broken file logs one error line naming the file
// and gives a silent clip (no frames) under the same name: the game goes on without the sound.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class AudioClip {
public:
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    // Interleaved samples in [-1, 1], `channels` per frame.
    static std::unique_ptr<AudioClip> FromPcm(std::string name, int sampleRate, int channels,
                                              std::vector<float> samples);
    // Synthesised on the first call to samples(): a headless run that never mixes never renders.
    static std::unique_ptr<AudioClip> FromRecipe(std::string name, SoundRecipe recipe);
    static std::unique_ptr<AudioClip> Silent(std::string name);
    // Reads a .json recipe or a .wav file, uncached. On failure: one error line, a silent clip.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& path, std::string name);

    // The clip `name` of the sounds directory, loaded on first use and cached: <name>.json,
    // else <name>.wav; a name ending in ".wav" is that file. Never null.
    static const AudioClip* Load(std::string_view name);
    // Where Load looks instead of sounds/ of the data root (DataPaths::Root); "" (the default):
    // there. Clears nothing already loaded.
    static void SetDirectory(std::string directory);
    static const std::string& directory();
    // Frees every cached clip (tests, shutdown); pointers from Load become invalid.
    static void UnloadAll();

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frameCount() const { return frameCount_; }
    float duration() const { return sampleRate_ > 0 ? float(double(frameCount_) / sampleRate_) : 0.0f; }
    bool IsEmpty() const { return frameCount_ == 0; }
    // True when this clip stands in for a file that could not be loaded.
    bool loadFailed() const { return loadFailed_; }
    const std::vector<float>& samples() const;

private:
    AudioClip(std::string name, int sampleRate, int channels);

    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 1;
    int64_t frameCount_ = 0;
    bool loadFailed_ = false;
    mutable std::optional<SoundRecipe> recipe_;  // kept until rendered
    mutable std::vector<float> samples_;
    mutable bool rendered_ = true;
};

}  // namespace engine
