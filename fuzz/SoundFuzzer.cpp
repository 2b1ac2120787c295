// The sound readers on any bytes: a WAV file (RIFF first) or a JSON recipe, which is then
// synthesised when it is short enough to keep the run fast. No crash either way.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/audio/WavCodec.h"
#include "engine/data/DataFileReader.h"

namespace {
constexpr int64_t kMaxFrames = 48000;  // a second at the mixing rate
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = kbfuzz::AsText(data, size);
    if (text.starts_with("RIFF")) {
        engine::WavData wav;
        std::string error;
        engine::DecodeWav(data, size, wav, error);
        return 0;
    }
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    std::vector<std::string> lines;
    engine::DataFileErrors errors("fuzz.json", &lines);
    engine::SoundRecipe recipe;
    if (!engine::ParseSoundRecipe(json, recipe, errors) || recipe.FrameCount() > kMaxFrames) return 0;
    std::vector<float> samples;
    engine::SynthesizeSound(recipe, samples);
    return 0;
}
