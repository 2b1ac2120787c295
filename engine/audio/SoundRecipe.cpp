/*
 * Turns the JSON description of a sound into a SoundRecipe, gathering problems in one shared
 * DataFileErrors rather than stopping at the first. ParseSoundRecipe reads the clip-wide settings,
 * then passes each entry of the layers array to ReadLayer, which hands nested objects to the
 * smaller readers along with a pointer saying where they sit in the file. The clip duration has to
 * be read before the layers, because each layer's start is compared with it. The struct's own
 * defaults stand for optional keys that are absent.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Limits of the format: wide enough for any sound effect, tight enough to catch typos
// (a duration of 300 meant as milliseconds, a cutoff of 0).
constexpr float kMaxClipSeconds = 10;
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 96000;
constexpr size_t kMaxLayers = 32;
// Half of kMaxSampleRate. At lower rates it can exceed Nyquist, and the synthesizer then caps the
// phase step at one cycle per sample.
constexpr float kMaxFrequency = 48000;
// Must stay above zero: the filter sweep divides by the cutoff.
constexpr float kMinCutoff = 10;
constexpr float kMaxCutoff = 20000;
constexpr float kMaxGain = 4;
constexpr float kMaxDrive = 20;
constexpr float kMaxVibratoRate = 50;
constexpr float kMaxVibratoDepth = 12;
constexpr float kMaxEnvelopeCurve = 8;
// Duty stays clear of 0 and 1, where a square wave would be constant and make no tone.
constexpr float kMinDuty = 0.05f;
constexpr float kMaxDuty = 0.95f;
// Must stay above zero: the biquad divides by 2q.
constexpr float kMinQ = 0.1f;
constexpr float kMaxQ = 30;
constexpr int kMaxCrushDownsample = 64;
constexpr int kMaxCrushBits = 16;

void ReadFilter(const nlohmann::json& json, const std::string& pointer, DataFileErrors& errors,
                SoundRecipe::Filter& out) {
    DataFileReader r(json, pointer, errors, {"type", "cutoff", "cutoffEnd", "q"});
    int type = 0;
    // The list has no entry for None, so the index is shifted by one: "lowpass" is index 0 and
    // FilterType::LowPass is 1. The names must keep the enum's order.
    if (r.Choice("type", type, {"lowpass", "highpass", "bandpass"}, true)) out.type = SoundRecipe::FilterType(type + 1);
    r.Number("cutoff", out.cutoff, kMinCutoff, kMaxCutoff, true);
    r.Number("cutoffEnd", out.cutoffEnd, kMinCutoff, kMaxCutoff);
    r.Number("q", out.q, kMinQ, kMaxQ);
}

void ReadFrequency(DataFileReader& r, SoundRecipe::Layer& layer) {
    const nlohmann::json* f = r.Find("frequency");
    if (!f) return;
    // Set before the value is checked. For noise it selects sample-and-hold instead of white
    // noise.
    layer.hasFrequency = true;
    if (!f->is_object()) {
        r.Number("frequency", layer.frequency, 1, kMaxFrequency);
        return;
    }
    DataFileReader sweep(*f, r.PointerOf("frequency"), r.errors(), {"start", "end", "curve", "time"});
    sweep.Number("start", layer.frequency, 1, kMaxFrequency, true);
    // A positive frequencyEnd is what switches the sweep on in the synthesizer, so a sweep object
    // must give it.
    sweep.Number("end", layer.frequencyEnd, 1, kMaxFrequency, true);
    int curve = 0;
    // The index is cast straight to Curve, so the names follow the enum's order.
    if (sweep.Choice("curve", curve, {"exponential", "linear"})) layer.sweepCurve = SoundRecipe::Curve(curve);
    sweep.Number("time", layer.sweepTime, 0.001f, kMaxClipSeconds);
}

void ReadEnvelope(const nlohmann::json& json, const std::string& pointer, DataFileErrors& errors,
                  SoundRecipe::Envelope& out) {
    DataFileReader r(json, pointer, errors, {"attack", "decay", "sustain", "release", "curve"});
    r.Number("attack", out.attack, 0, kMaxClipSeconds);
    r.Number("decay", out.decay, 0, kMaxClipSeconds);
    r.Number("sustain", out.sustain, 0, 1);
    r.Number("release", out.release, 0, kMaxClipSeconds);
    // The exponent of the falling stages: halfway through a release, curve 1 leaves 0.5 of the
    // level and curve 3 leaves 0.125.
    r.Number("curve", out.curve, 1, kMaxEnvelopeCurve);
}

void ReadLayer(const nlohmann::json& json, const std::string& pointer, DataFileErrors& errors, float clipDuration,
               SoundRecipe::Layer& out) {
    DataFileReader r(
        json, pointer, errors,
        {"comment", "wave", "frequency", "duty", "vibrato", "gain", "start", "duration", "envelope", "filter"});
    if (!r.isObject()) return;
    int wave = 0;
    if (r.Choice("wave", wave, {"sine", "square", "saw", "triangle", "noise"}, true))
        out.wave = SoundRecipe::Wave(wave);
    ReadFrequency(r, out);
    r.Number("duty", out.duty, kMinDuty, kMaxDuty);
    if (const nlohmann::json* v = r.Find("vibrato")) {
        DataFileReader vib(*v, r.PointerOf("vibrato"), errors, {"rate", "depth"});
        // Both values are required, since a zero rate or a zero depth leaves the pitch unchanged.
        vib.Number("rate", out.vibratoRate, 0, kMaxVibratoRate, true);
        vib.Number("depth", out.vibratoDepth, 0, kMaxVibratoDepth, true);
    }
    r.Number("gain", out.gain, 0, kMaxGain);
    // A clipDuration of 0 means no usable duration was read, so the comparison is skipped. In a
    // 0.3 s clip a start of 0.3 is an error, because the layer would have no samples.
    if (r.Number("start", out.start, 0, kMaxClipSeconds) && clipDuration > 0 && out.start >= clipDuration)
        errors.Add(r.PointerOf("start"),
                   "starts at or after the end of the clip (" + std::to_string(clipDuration) + " s)");
    // Running past the end of the clip is not an error here; LayerDuration trims it.
    r.Number("duration", out.duration, 0.001f, kMaxClipSeconds);
    if (const nlohmann::json* e = r.Find("envelope")) ReadEnvelope(*e, r.PointerOf("envelope"), errors, out.envelope);
    if (const nlohmann::json* f = r.Find("filter")) ReadFilter(*f, r.PointerOf("filter"), errors, out.filter);
}

void ReadBitcrush(const nlohmann::json& json, const std::string& pointer, DataFileErrors& errors, SoundRecipe& out) {
    DataFileReader r(json, pointer, errors, {"bits", "downsample"});
    r.Int("bits", out.crushBits, 1, kMaxCrushBits);
    r.Int("downsample", out.crushDownsample, 1, kMaxCrushDownsample);
}

}  // namespace

// Rounds because a float duration can fall just below the intended value: 0.7 s at 44100 Hz comes
// to about 30869.9995, which truncation would turn into 30869 instead of 30870.
int64_t SoundRecipe::FrameCount() const { return int64_t(std::llround(double(duration) * sampleRate)); }

// In a 1 s clip, a layer starting at 0.8 with duration 0.5 sounds for 0.2 s. A start beyond the
// end gives 0, not a negative length.
float SoundRecipe::LayerDuration(const Layer& layer) const {
    float remaining = std::max(0.0f, duration - layer.start);
    return layer.duration < 0 ? remaining : std::min(layer.duration, remaining);
}

bool ParseSoundRecipe(const nlohmann::json& json, SoundRecipe& out, DataFileErrors& errors) {
    // The error list may already hold entries, so success is judged by whether this call added
    // more.
    int before = errors.count();
    DataFileReader r(
        json, "", errors,
        {"comment", "duration", "sampleRate", "seed", "gain", "normalize", "drive", "bitcrush", "filter", "layers"});
    if (!r.isObject()) return false;
    r.Number("duration", out.duration, 0.001f, kMaxClipSeconds, true);
    r.Int("sampleRate", out.sampleRate, kMinSampleRate, kMaxSampleRate);
    int seed = int(out.seed);
    // The INT32_MAX limit lets the seed pass through an int and reach uint32_t unchanged.
    if (r.Int("seed", seed, 0, INT32_MAX)) out.seed = uint32_t(seed);
    r.Number("gain", out.gain, 0, kMaxGain);
    // Zero is refused in the file because it is the struct's mark for "off".
    r.Number("normalize", out.normalize, 0.001f, 1);
    r.Number("drive", out.drive, 0, kMaxDrive);
    if (const nlohmann::json* b = r.Find("bitcrush")) ReadBitcrush(*b, r.PointerOf("bitcrush"), errors, out);
    if (const nlohmann::json* f = r.Find("filter")) ReadFilter(*f, r.PointerOf("filter"), errors, out.filter);

    const nlohmann::json* layers = r.Find("layers");
    if (!layers) {
        r.Missing("layers", "an array of layers");
    } else if (!layers->is_array() || layers->empty() || layers->size() > kMaxLayers) {
        errors.Expected(r.PointerOf("layers"), "an array of 1 to " + std::to_string(kMaxLayers) + " layers", *layers);
    } else {
        // Added layers start from the struct's defaults, so ReadLayer only has to fill in what the
        // file gives.
        out.layers.resize(layers->size());
        for (size_t i = 0; i < layers->size(); ++i)
            ReadLayer((*layers)[i], r.PointerOf("layers") + "/" + std::to_string(i), errors, out.duration,
                      out.layers[i]);
    }
    return errors.count() == before;
}

// Parses into a temporary recipe that is then dropped; only the errors and the verdict reach the
// caller.
bool ValidateSoundRecipe(const std::string& path, std::vector<std::string>& errors) {
    DataFileErrors found(path, &errors);
    nlohmann::json json;
    if (!DataFileReader::ReadFile(path, json, found)) return false;
    SoundRecipe recipe;
    return ParseSoundRecipe(json, recipe, found);
}

}  // namespace engine
