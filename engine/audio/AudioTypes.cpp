/*
 * Hooks audio into the data layer: a clip name in data resolves through the AudioClip cache, and
 * sound files go to the recipe or WAV checker by extension.
 */
#include "engine/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/WavCodec.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataPaths.h"
#include "engine/data/ResourceLoaders.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterResourceLoader<AudioClip>("clip", [](const std::string& name, std::string& why) {
        const AudioClip* clip = AudioClip::Load(name);
        // Load never gives null, so a failed file still returns its silent clip, with the reason
        // passed back in `why`.
        if (clip->loadFailed()) why = "no readable sounds/" + name + ".json or .wav";
        return clip;
    });
    AudioSource::RegisterType();
    RegisterDataValidator("sounds", [](const std::string& dataPath) {
        std::vector<std::string> lines;
        std::string file = DataPaths::Resolve(dataPath).string();
        if (dataPath.ends_with(".json"))
            ValidateSoundRecipe(file, lines);
        else if (dataPath.ends_with(".wav"))
            ValidateWavFile(file, lines);
        ReportValidatorLines(lines);
    });
}

}  // namespace engine
