/*
 * Turns sound sources into WAV files and one line of figures per sound. RunSoundRender loads each
 * tag into a clip, encodes and writes it, then passes the clip's samples through MeasureSound and
 * FormatFigures to stdout. MeasureSound turns away empty input once, then hands the same
 * SoundFigures to the level, window and spectrum passes, which fill separate fields and rely on
 * that check. A tag that fails is skipped, but the exit status remembers it.
 */
#include "app/lib/SoundRender.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>

#include "app/lib/AppOptions.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavCodec.h"

namespace kickback {
namespace {

constexpr float kWindowSeconds = 0.02f;
constexpr float kTailSeconds = 0.002f;
constexpr float kAttackShare = 0.9f;
constexpr float kDecayFloor = 0.01f;  // -40 dB
constexpr float kClipLevel = 0.999f;
constexpr float kBandEdgesHz[] = {250, 2000, 8000};

// In-place radix-2 FFT; data.size() is a power of two.
void Fft(std::vector<std::complex<double>>& data) {
    const size_t n = data.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        // Counts j upward in bit-reversed order, so each pair is swapped once, when i < j. For n =
        // 8, i = 1 gives j = 4 and i = 3 gives j = 6.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                std::complex<double> a = data[i + k], b = data[i + k + len / 2] * w;
                data[i + k] = a + b;
                data[i + k + len / 2] = a - b;
            }
        }
    }
}

void MeasureSpectrum(const std::vector<float>& s, int rate, SoundFigures& f) {
    size_t n = 1;
    while (n < s.size()) n <<= 1;
    // The bins past the last sample stay zero, which pads the clip to the power of two Fft needs:
    // 44100 samples fill 65536 bins.
    std::vector<std::complex<double>> bins(n);
    std::copy(s.begin(), s.end(), bins.begin());
    Fft(bins);
    double total = 0, weighted = 0, bands[4] = {};
    // Bin 0 is the DC part, measured in MeasureLevels, and for real input the bins above n / 2
    // mirror those below, so neither is summed.
    for (size_t k = 1; k < n / 2; ++k) {
        double hz = double(k) * rate / double(n), energy = std::norm(bins[k]);
        total += energy;
        weighted += energy * hz;
        // upper_bound puts an edge in the band above it: 250 Hz exactly goes to band 1, 249 Hz to
        // band 0.
        int band =
            int(std::upper_bound(std::begin(kBandEdgesHz), std::end(kBandEdgesHz), hz) - std::begin(kBandEdgesHz));
        bands[band] += energy;
    }
    // Silence has no energy to divide by; the centroid and shares keep their zeros.
    if (total <= 0) return;
    f.centroidHz = float(weighted / total);
    for (int b = 0; b < 4; ++b) f.bandShare[b] = float(bands[b] / total);
}

void MeasureLevels(const std::vector<float>& s, int rate, SoundFigures& f) {
    double sum = 0, squares = 0;
    size_t peakAt = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float a = std::fabs(s[i]);
        sum += s[i];
        squares += double(s[i]) * s[i];
        if (a >= kClipLevel) ++f.clippedSamples;
        // The strict comparison keeps the first of several equal peaks, so the decay is counted
        // from there.
        if (a > f.peak) f.peak = a, peakAt = i;
    }
    f.rms = float(std::sqrt(squares / double(s.size())));
    f.dcOffset = float(sum / double(s.size()));
    size_t firstLoud = 0, lastAudible = 0;
    while (firstLoud < s.size() && std::fabs(s[firstLoud]) < kAttackShare * f.peak) ++firstLoud;
    // Goes through the whole clip, as a quiet gap may be followed by audible sound. In silence
    // nothing exceeds 0 and the index stays 0.
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > kDecayFloor * f.peak) lastAudible = i;
    f.attackSeconds = float(firstLoud) / rate;
    f.decaySeconds = float(lastAudible - std::min(lastAudible, peakAt)) / rate;
}

// Successive windows overlap by half: at 8000 Hz they hold 160 samples and start 80 apart. A clip
// shorter than one window leaves loudestRms at 0.
void MeasureWindows(const std::vector<float>& s, int rate, SoundFigures& f) {
    size_t window = std::max<size_t>(1, size_t(kWindowSeconds * rate));
    for (size_t at = 0; at + window <= s.size(); at += window / 2) {
        double squares = 0;
        for (size_t i = at; i < at + window; ++i) squares += double(s[i]) * s[i];
        f.loudestRms = std::max(f.loudestRms, float(std::sqrt(squares / double(window))));
    }
    size_t tail = std::min(s.size(), std::max<size_t>(1, size_t(kTailSeconds * rate)));
    for (size_t i = s.size() - tail; i < s.size(); ++i) f.tailPeak = std::max(f.tailPeak, std::fabs(s[i]));
}

// Full scale (1.0) gives 0 dB and 0.5 about -6; zero, whose logarithm is minus infinity, becomes
// -999.
float Decibels(float level) { return level > 0 ? 20 * std::log10(level) : -999.0f; }

}  // namespace

SoundFigures MeasureSound(const std::vector<float>& samples, int sampleRate) {
    SoundFigures f;
    if (samples.empty() || sampleRate <= 0) return f;
    f.seconds = float(samples.size()) / sampleRate;
    MeasureLevels(samples, sampleRate, f);
    MeasureWindows(samples, sampleRate, f);
    MeasureSpectrum(samples, sampleRate, f);
    return f;
}

std::string FormatFigures(const std::string& tag, const SoundFigures& f) {
    char line[320];
    std::snprintf(
        line, sizeof line,
        "%-16s %5.3fs peak %5.2f dBFS rms %6.1f dB loudest20ms %6.1f dB attack %5.1fms decay %5.0fms "
        "tail %.4f dc %+.4f clipped %d centroid %5.0fHz bands <250 %2.0f%% mid %2.0f%% hi %2.0f%% air %2.0f%%",
        tag.c_str(), f.seconds, Decibels(f.peak), Decibels(f.rms), Decibels(f.loudestRms), f.attackSeconds * 1000,
        f.decaySeconds * 1000, f.tailPeak, f.dcOffset, f.clippedSamples, f.centroidHz, f.bandShare[0] * 100,
        f.bandShare[1] * 100, f.bandShare[2] * 100, f.bandShare[3] * 100);
    return line;
}

int RunSoundRender(const std::vector<std::string>& tags, const std::filesystem::path& soundsDir,
                   const std::filesystem::path& wavDir) {
    int status = kExitOk;
    for (const std::string& tag : tags) {
        std::filesystem::path file = soundsDir / (tag + ".json");
        if (!std::filesystem::exists(file)) file = soundsDir / (tag + ".wav");
        std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::LoadFile(file.string(), tag);
        if (clip->loadFailed()) {
            status = kExitDataError;  // LoadFile has logged why
            continue;
        }
        std::vector<uint8_t> wav = engine::EncodeWav(clip->sampleRate(), clip->channels(), clip->samples());
        std::filesystem::path out = wavDir / (tag + ".wav");
        // The stream does not create wavDir, which has to exist; a failed open also fails the test
        // after the write.
        std::ofstream stream(out, std::ios::binary);
        stream.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        if (!stream) {
            std::fprintf(stderr, "render-sound: cannot write %s\n", out.string().c_str());
            status = kExitDataError;
            continue;
        }
        std::printf("%s\n", FormatFigures(tag, MeasureSound(clip->samples(), clip->sampleRate())).c_str());
    }
    return status;
}

}  // namespace kickback
