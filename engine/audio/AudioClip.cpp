/*
 * Finds sounds by name and keeps each loaded clip in one process-wide cache, so a name is read
 * from disk once until the cache is emptied. A WAV file supplies its samples at load, while a JSON
 * recipe is only parsed and stays unrendered until samples() is first called. A file that fails to
 * load is logged and replaced by a silent clip marked as failed, which is cached too, so Load
 * gives callers a clip rather than null and does not retry.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/data/DataFileReader.h"
#include "engine/data/DataPaths.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kRecipeExtension = ".json";
constexpr std::string_view kWavExtension = ".wav";

struct ClipCache {
    std::string directory;  // "" : sounds/ of the data root
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

// Tests by opening for reading, so a file that exists but cannot be opened counts as absent.
bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

// Logs one line per file: with three problems, the first one followed by " (and 2 more problems)".
void ReportLoadFailure(const DataFileErrors& errors) {
    std::string line = errors.first();
    if (errors.count() > 1) line += " (and " + std::to_string(errors.count() - 1) + " more problems)";
    Log::Error(line);
}

std::unique_ptr<AudioClip> LoadRecipe(const std::string& path, std::string name) {
    DataFileErrors errors(path, nullptr);
    nlohmann::json json;
    SoundRecipe recipe;
    if (!DataFileReader::ReadFile(path, json, errors) || !ParseSoundRecipe(json, recipe, errors)) {
        ReportLoadFailure(errors);
        return nullptr;
    }
    return AudioClip::FromRecipe(std::move(name), std::move(recipe));
}

std::unique_ptr<AudioClip> LoadWav(const std::string& path, std::string name) {
    WavData wav;
    std::string error;
    if (!ReadWavFile(path, wav, error)) {
        Log::Error(path + ": " + error);
        return nullptr;
    }
    return AudioClip::FromPcm(std::move(name), wav.sampleRate, wav.channels, std::move(wav.samples));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels) {}

// The body runs before the members are destroyed, so the audio system is told while the samples
// still exist.
AudioClip::~AudioClip() { AudioSystem::ClipDestroyed(*this); }

std::unique_ptr<AudioClip> AudioClip::FromPcm(std::string name, int sampleRate, int channels,
                                              std::vector<float> samples) {
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, channels));
    // Frames, not samples: 88200 samples in 2 channels make 44100 frames. The test avoids dividing
    // by zero channels.
    clip->frameCount_ = channels > 0 ? int64_t(samples.size()) / channels : 0;
    clip->samples_ = std::move(samples);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromRecipe(std::string name, SoundRecipe recipe) {
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), recipe.sampleRate, 1));
    // The length is taken from the recipe before it is moved away, so it is known without
    // rendering.
    clip->frameCount_ = recipe.FrameCount();
    clip->recipe_ = std::move(recipe);
    clip->rendered_ = false;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Silent(std::string name) {
    constexpr int kSilentRate = 44100;
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), kSilentRate, 1));
}

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string name) {
    bool wav = path.ends_with(kWavExtension);
    // The loaders get copies of the name because the silent fallback below still needs it.
    std::unique_ptr<AudioClip> clip = wav ? LoadWav(path, name) : LoadRecipe(path, name);
    if (clip) return clip;
    clip = Silent(std::move(name));
    clip->loadFailed_ = true;
    return clip;
}

// The key is the name as given, so "hit" and "hit.wav" are separate entries. The returned pointer
// is owned by the cache and dangles after UnloadAll.
const AudioClip* AudioClip::Load(std::string_view name) {
    ClipCache& cache = Cache();
    if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second.get();
    std::string base =
        (cache.directory.empty() ? (DataPaths::Root() / "sounds").string() : cache.directory) + "/" + std::string(name);
    std::string path = base;
    if (!name.ends_with(kWavExtension)) {
        path = base + std::string(kRecipeExtension);
        std::string wavPath = base + std::string(kWavExtension);
        // The recipe wins when both files exist. With neither, the path stays on ".json" and the
        // load error names that file.
        if (!FileExists(path) && FileExists(wavPath)) path = wavPath;
    }
    std::unique_ptr<AudioClip> clip = LoadFile(path, std::string(name));
    const AudioClip* raw = clip.get();
    AudioSystem::backend().Prepare(*raw);
    cache.clips.emplace(std::string(name), std::move(clip));
    return raw;
}

// Clips already cached stay as they are; only names loaded later use the new directory.
void AudioClip::SetDirectory(std::string directory) { Cache().directory = std::move(directory); }

const std::string& AudioClip::directory() { return Cache().directory; }

void AudioClip::UnloadAll() { Cache().clips.clear(); }

const std::vector<float>& AudioClip::samples() const {
    if (!rendered_) {
        // The flag is set last, so a synthesis that throws leaves the recipe in place for the next
        // call.
        SynthesizeSound(*recipe_, samples_);
        recipe_.reset();
        rendered_ = true;
    }
    return samples_;
}

}  // namespace engine
