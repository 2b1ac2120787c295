#include "engine/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Coefficients of a swept filter are recomputed this often (in samples): fine enough to be
// inaudible, coarse enough to cost little.
constexpr int kFilterUpdateInterval = 32;
// A layer always fades out over at least this long, so it never ends on a click.
constexpr float kMinRelease = 0.001f;
// The clip's own fade-out at its very end, for layers cut by the clip's duration.
constexpr float kEndFadeSeconds = 0.003f;
// Keeps a filter's cutoff below Nyquist, where the biquad formulas break down.
constexpr float kMaxCutoffOfNyquist = 0.45f;

// xorshift32: small, fast and the same everywhere (std distributions are not).
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ >> 8) * (2.0f / float(1u << 24)) - 1.0f;
    }

private:
    uint32_t state_;
};

uint32_t MixSeed(uint32_t seed, uint32_t layer) {
    uint32_t h = seed * 0x9E3779B1u + layer * 0x85EBCA77u + 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Band-limits the jumps of square and saw waves (polynomial BLEP), removing most aliasing.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// A biquad in direct form I with the usual cookbook coefficients.
class Biquad {
public:
    void Set(SoundRecipe::FilterType type, float cutoff, float q, int sampleRate) {
        cutoff = std::min(cutoff, kMaxCutoffOfNyquist * float(sampleRate));
        double w = kTwoPi * cutoff / sampleRate;
        double alpha = std::sin(w) / (2.0 * q);
        double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
            case SoundRecipe::FilterType::LowPass:
                b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
                break;
            case SoundRecipe::FilterType::HighPass:
                b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
                break;
            case SoundRecipe::FilterType::BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
            case SoundRecipe::FilterType::None:
                b0 = 1 + alpha;
                break;
        }
        double a0 = 1 + alpha;
        b0_ = float(b0 / a0), b1_ = float(b1 / a0), b2_ = float(b2 / a0);
        a1_ = float(-2 * c / a0), a2_ = float((1 - alpha) / a0);
    }
    float Process(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs a (possibly swept) filter over `samples`, which span `seconds`.
void ApplyFilter(const SoundRecipe::Filter& f, float* samples, int64_t count, int sampleRate) {
    if (f.type == SoundRecipe::FilterType::None || count <= 0) return;
    float end = f.cutoffEnd < 0 ? f.cutoff : f.cutoffEnd;
    Biquad bq;
    for (int64_t i = 0; i < count; ++i) {
        if (i % kFilterUpdateInterval == 0) {
            float x = float(i) / float(count);
            bq.Set(f.type, f.cutoff * std::pow(end / f.cutoff, x), f.q, sampleRate);
        }
        samples[i] = bq.Process(samples[i]);
    }
}

// The layer's pitch, sample by sample: the sweep advances by one multiplication (or addition)
// per sample rather than a pow() per sample.
class FrequencyTrack {
public:
    FrequencyTrack(const SoundRecipe::Layer& layer, float rate, size_t samples) : layer_(layer), rate_(rate) {
        f_ = layer.frequency;
        if (layer.frequencyEnd <= 0) return;
        float sweepSeconds = layer.sweepTime > 0 ? layer.sweepTime : float(samples) / rate;
        sweepSamples_ = std::max<size_t>(1, size_t(sweepSeconds * rate));
        if (layer.sweepCurve == SoundRecipe::Curve::Linear)
            step_ = (double(layer.frequencyEnd) - f_) / double(sweepSamples_);
        else
            ratio_ = std::pow(double(layer.frequencyEnd) / f_, 1.0 / double(sweepSamples_));
    }
    // The frequency of sample i; called for i = 0, 1, 2... in order.
    float Next(size_t i) {
        double f = f_;
        if (i < sweepSamples_)
            f_ = f_ * ratio_ + step_;
        else if (sweepSamples_ > 0)
            f = layer_.frequencyEnd;
        if (layer_.vibratoDepth > 0)
            f *= std::exp2(layer_.vibratoDepth / 12.0f *
                           std::sin(float(kTwoPi) * layer_.vibratoRate * float(i) / rate_));
        return float(f);
    }

private:
    const SoundRecipe::Layer& layer_;
    float rate_;
    double f_ = 0;
    double ratio_ = 1;
    double step_ = 0;
    size_t sweepSamples_ = 0;
};

// One layer, enveloped, into `out` (which holds just this layer's span).
void RenderLayer(const SoundRecipe& recipe, const SoundRecipe::Layer& layer, uint32_t layerIndex,
                 std::vector<float>& out) {
    const float rate = float(recipe.sampleRate);
    const float length = float(out.size()) / rate;
    NoiseSource noise(MixSeed(recipe.seed, layerIndex));
    FrequencyTrack frequency(layer, rate, out.size());
    const bool white = layer.wave == SoundRecipe::Wave::Noise && !layer.hasFrequency;
    float held = noise.Next();
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / rate;
        float f = white ? rate : frequency.Next(i);
        float dt = std::min(1.0f, f / rate);
        float p = float(phase);
        float v = 0;
        switch (layer.wave) {
            case SoundRecipe::Wave::Sine:
                v = std::sin(float(kTwoPi) * p);
                break;
            case SoundRecipe::Wave::Square: {
                float shifted = p + 1.0f - layer.duty;
                v = (p < layer.duty ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(shifted - std::floor(shifted), dt);
                break;
            }
            case SoundRecipe::Wave::Saw:
                v = 2.0f * p - 1.0f - PolyBlep(p, dt);
                break;
            case SoundRecipe::Wave::Triangle:
                v = 1.0f - 4.0f * std::fabs(p - 0.5f);
                break;
            case SoundRecipe::Wave::Noise:
                v = held;
                break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = noise.Next();
        }
        out[i] = v * layer.gain * EnvelopeLevel(layer.envelope, t, length);
    }
    ApplyFilter(layer.filter, out.data(), int64_t(out.size()), recipe.sampleRate);
}

void ApplyEffects(const SoundRecipe& recipe, std::vector<float>& mix) {
    ApplyFilter(recipe.filter, mix.data(), int64_t(mix.size()), recipe.sampleRate);
    if (recipe.drive > 0) {
        float norm = std::tanh(recipe.drive);
        for (float& s : mix) s = std::tanh(recipe.drive * s) / norm;
    }
    if (recipe.crushBits < 16 || recipe.crushDownsample > 1) {
        float steps = float(1 << (recipe.crushBits - 1));
        float held = 0;
        for (size_t i = 0; i < mix.size(); ++i) {
            if (i % size_t(recipe.crushDownsample) == 0) held = std::round(mix[i] * steps) / steps;
            mix[i] = held;
        }
    }
}

void ApplyLevel(const SoundRecipe& recipe, std::vector<float>& mix) {
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s * recipe.gain));
    float scale = recipe.gain;
    if (recipe.normalize > 0 && peak > 0)
        scale *= recipe.normalize / peak;
    else if (peak > 1)
        scale /= peak;  // never clip: a mix that is too loud is scaled down
    for (float& s : mix) s *= scale;

    size_t fade = std::min(mix.size(), size_t(kEndFadeSeconds * float(recipe.sampleRate)));
    for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= float(i) / float(fade);
}

}  // namespace

// (1 - x)^curve without pow() for the usual whole curves.
float Falling(float x, float curve) {
    float y = 1.0f - x;
    if (curve == 1) return y;
    if (curve == 2) return y * y;
    if (curve == 3) return y * y * y;
    return std::pow(y, curve);
}

float EnvelopeLevel(const SoundRecipe::Envelope& e, float t, float length) {
    float release = std::min(std::max(e.release, kMinRelease), length);
    float gateOff = length - release;
    auto held = [&](float at) {
        if (at < e.attack) return at / e.attack;
        float d = at - e.attack;
        if (d < e.decay) return 1.0f - (1.0f - e.sustain) * (1.0f - Falling(d / e.decay, e.curve));
        return e.sustain;
    };
    if (t < 0 || t >= length) return 0;
    if (t < gateOff) return held(t);
    float x = (t - gateOff) / release;
    return held(gateOff) * Falling(x, e.curve);
}

void SynthesizeSound(const SoundRecipe& recipe, std::vector<float>& out) {
    out.assign(size_t(std::max<int64_t>(0, recipe.FrameCount())), 0.0f);
    std::vector<float> layerBuffer;
    for (size_t li = 0; li < recipe.layers.size(); ++li) {
        const SoundRecipe::Layer& layer = recipe.layers[li];
        size_t first = size_t(std::llround(double(layer.start) * recipe.sampleRate));
        if (first >= out.size()) continue;
        size_t count =
            std::min(out.size() - first, size_t(std::llround(double(recipe.LayerDuration(layer)) * recipe.sampleRate)));
        layerBuffer.assign(count, 0.0f);
        RenderLayer(recipe, layer, uint32_t(li), layerBuffer);
        for (size_t i = 0; i < count; ++i) out[first + i] += layerBuffer[i];
    }
    ApplyEffects(recipe, out);
    ApplyLevel(recipe, out);
}

}  // namespace engine
