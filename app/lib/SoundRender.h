// The sound tool (`kickback --render-sound TAG[,TAG...] [--wav-dir DIR]`): renders each sound of
// the data's sounds/ folder to DIR/<TAG>.wav (16-bit PCM, to listen to it) and prints the
// figures that tell how it will sound without listening: length, level, attack, decay, the end,
// the DC offset and where its energy sits in the spectrum.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kickback {

struct SoundFigures {
    float seconds = 0;
    float peak = 0;           // largest |sample|
    float rms = 0;            // over the whole clip
    float loudestRms = 0;     // of the loudest 20 ms window
    float dcOffset = 0;       // mean sample
    float attackSeconds = 0;  // start to the first sample at 90 % of the peak
    float decaySeconds = 0;   // the peak to the last sample above 1 % of it (-40 dB)
    float tailPeak = 0;       // largest |sample| of the last 2 ms: a click when high
    int clippedSamples = 0;   // |sample| >= 0.999
    float centroidHz = 0;     // spectral centroid
    float bandShare[4] = {};  // energy below 250 Hz, 250-2000, 2000-8000, above 8000
};

SoundFigures MeasureSound(const std::vector<float>& samples, int sampleRate);
// One line of figures, for the tool's output.
std::string FormatFigures(const std::string& tag, const SoundFigures& f);

// Renders and measures each tag (a recipe <tag>.json, else <tag>.wav, of `soundsDir`); returns
// the exit status (kExitDataError when a sound cannot be read or a file cannot be written).
int RunSoundRender(const std::vector<std::string>& tags, const std::filesystem::path& soundsDir,
                   const std::filesystem::path& wavDir);

}  // namespace kickback
