// A sound described as synthesis steps (data/sounds/<name>.json), rendered to PCM at load.
// The file format, with defaults (times in seconds, frequencies in Hz, gains linear):
//
//   {
//     "comment": "any text",            designer notes, ignored
//     "duration": 0.3,                  required, (0, 10]: length of the clip
//     "sampleRate": 44100,              [8000, 96000]
//     "seed": 1,                        noise generator seed: the same recipe renders the same samples
//     "gain": 1,                        [0, 4], applied after the effects
//     "normalize": 0.8,                 (0, 1]: scales the result so its peak is this; absent = off
//     "drive": 0,                       [0, 20]: tanh saturation amount, 0 = off
//     "bitcrush": {"bits": 8, "downsample": 2},   bits [1, 16] (16 = off), hold each sample for downsample [1, 64]
//     "filter": {...},                  a filter over the mix (see below)
//     "layers": [                       1 to 32 voices summed together
//       {
//         "wave": "sine",               required: sine, square, saw, triangle, noise
//         "frequency": 440,             [1, 48000]; or a sweep {"start": 880, "end": 110,
//                                       "curve": "exponential" | "linear", "time": layer duration}.
//                                       For noise it is the sample-and-hold rate; absent = white noise.
//         "duty": 0.5,                  square only, [0.05, 0.95]
//         "vibrato": {"rate": 6, "depth": 0.3},   rate [0, 50] Hz, depth [0, 12] semitones
//         "gain": 1,                    [0, 4]
//         "start": 0,                   [0, duration): when the layer begins
//         "duration": to the clip end,  (0, 10]
//         "envelope": {"attack": 0.002, "decay": 0, "sustain": 1, "release": 0.01, "curve": 1},
//                                       ADSR over the layer's own duration: the release ends it.
//                                       curve [1, 8]: 1 = linear decay and release, higher = faster
//                                       early fall (percussive).
//         "filter": {"type": "lowpass", "cutoff": 2000, "cutoffEnd": 2000, "q": 0.707}
//                                       lowpass, highpass or bandpass (biquad), cutoff [10, 20000]
//                                       swept exponentially to cutoffEnd over the layer; q [0.1, 30]
//       }
//     ]
//   }
//
// The result never exceeds a peak of 1 (a louder mix is scaled down, not clipped) and ends
// with a short fade so it never clicks when it stops.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/DataFileReader.h"

namespace engine {

struct SoundRecipe {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    enum class Curve { Exponential, Linear };
    enum class FilterType { None, LowPass, HighPass, BandPass };

    struct Filter {
        FilterType type = FilterType::None;
        float cutoff = 1000;
        float cutoffEnd = -1;  // < 0: same as cutoff
        float q = 0.7071f;
    };
    struct Envelope {
        float attack = 0.002f;
        float decay = 0;
        float sustain = 1;
        float release = 0.01f;
        float curve = 1;
    };
    struct Layer {
        Wave wave = Wave::Sine;
        bool hasFrequency = false;  // noise without a frequency is white noise
        float frequency = 440;
        float frequencyEnd = -1;  // < 0: no sweep
        float sweepTime = -1;     // < 0: the layer's duration
        Curve sweepCurve = Curve::Exponential;
        float duty = 0.5f;
        float vibratoRate = 0;
        float vibratoDepth = 0;  // semitones
        float gain = 1;
        float start = 0;
        float duration = -1;  // < 0: to the end of the clip
        Envelope envelope;
        Filter filter;
    };

    int sampleRate = 44100;
    float duration = 0;
    uint32_t seed = 1;
    float gain = 1;
    float normalize = 0;  // 0: off
    float drive = 0;
    int crushBits = 16;
    int crushDownsample = 1;
    Filter filter;
    std::vector<Layer> layers;

    int64_t FrameCount() const;
    // Seconds the layer sounds for, clipped to the end of the clip.
    float LayerDuration(const Layer& layer) const;
};

// Reads a recipe; every problem is added to `errors`. False when the recipe is unusable.
bool ParseSoundRecipe(const nlohmann::json& json, SoundRecipe& out, DataFileErrors& errors);

// The data checker's entry: reads the file at `path` and appends one line per problem.
// True when the recipe is valid.
bool ValidateSoundRecipe(const std::string& path, std::vector<std::string>& errors);

}  // namespace engine
