// RIFF/WAVE reading and writing. Reads integer PCM (8, 16, 24, 32 bits), IEEE float (32, 64
// bits) and the extensible form of both, mono or stereo; writes 16-bit PCM (a recipe rendered
// to a file to listen to it, test fixtures).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, in [-1, 1]
};

// False with a one-line reason in `error` when the bytes are not a WAV file this can read.
// A data chunk longer than the file (a writer that stopped early) is read up to the last
// whole frame.
bool DecodeWav(const uint8_t* bytes, size_t size, WavData& out, std::string& error);

// Reads and decodes a file; false with the reason in `error`.
bool ReadWavFile(const std::string& path, WavData& out, std::string& error);

// The data checker's entry for WAV sounds: appends one line ("<path>: <reason>") when the
// file cannot be read as a sound; true when it can.
bool ValidateWavFile(const std::string& path, std::vector<std::string>& errors);

// 16-bit PCM; samples outside [-1, 1] are clamped.
std::vector<uint8_t> EncodeWav(int sampleRate, int channels, const std::vector<float>& samples);

}  // namespace engine
