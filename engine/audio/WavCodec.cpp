/*
 * Converts between WAV bytes and interleaved float samples. DecodeWav walks the chunks after the
 * RIFF header, has ReadFormat check the format chunk, and then converts the data chunk one sample
 * at a time with DecodeSample. The format chunk must come first, because it gives the sample width
 * and channel count needed to split the data. EncodeWav goes the other way, writing a fixed
 * 44-byte header followed by 16-bit samples.
 */
#include "engine/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFmtMinSize = 16;
// RIFF header, format chunk and data chunk header of a plain PCM file.
constexpr size_t kPcmHeaderSize = kRiffHeaderSize + kChunkHeaderSize + kFmtMinSize + kChunkHeaderSize;
// In the extensible layout the real format tag is the first two bytes of the subformat field,
// which starts here.
constexpr size_t kExtensibleSubFormatOffset = 24;
constexpr int kMaxChannels = 2;
constexpr int kMaxSampleRate = 384000;
// Maps 1 to the largest int16 and -1 to -32767. Decoding divides by 32768, so a full-scale sample
// comes back as about 0.99997.
constexpr float kInt16Scale = 32767.0f;

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before the shift, so a high top byte never shifts into an int's
// sign bit.
uint32_t Read32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// The size is the number of bytes really present, which can be less than the chunk declares. The
// byte rate and block align fields are not read; DecodeWav works out the frame size from bits and
// channels.
bool ReadFormat(const uint8_t* p, size_t size, Format& f, std::string& error) {
    if (size < kFmtMinSize) {
        error = "format chunk too short";
        return false;
    }
    f.tag = Read16(p);
    f.channels = Read16(p + 2);
    f.sampleRate = int(Read32(p + 4));
    f.bits = Read16(p + 14);
    // If the chunk is too short to hold the subformat, the tag stays extensible and is refused
    // below.
    if (f.tag == kFormatExtensible && size >= kExtensibleSubFormatOffset + 2)
        f.tag = Read16(p + kExtensibleSubFormatOffset);
    bool intOk = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool floatOk = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!intOk && !floatOk) {
        error = "unsupported sample format (tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) + " bits)";
        return false;
    }
    if (f.channels < 1 || f.channels > kMaxChannels) {
        error = "unsupported channel count " + std::to_string(f.channels) + " (mono or stereo only)";
        return false;
    }
    // A stored rate too large for int turns negative in the conversion and is caught by the first
    // test.
    if (f.sampleRate <= 0 || f.sampleRate > kMaxSampleRate) {
        error = "bad sample rate " + std::to_string(f.sampleRate);
        return false;
    }
    return true;
}

// Expects a format that ReadFormat accepted, and bits / 8 readable bytes at p.
float DecodeSample(const uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        double v;
        std::memcpy(&v, p, sizeof v);
        return float(v);
    }
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes
            // about 0.992.
            return (float(p[0]) - 128.0f) / 128.0f;
        case 16:
            return float(int16_t(Read16(p))) / 32768.0f;
        case 24:
            // The three bytes fill the top of the word so that the shift back down extends the
            // sign: FF FF FF becomes -1, not 16777215.
            return float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) / 8388608.0f;
        default:
            // Only 32-bit integers get here. Dividing as double delays the rounding to float until
            // the end.
            return float(double(int32_t(Read32(p))) / 2147483648.0);
    }
}

}  // namespace

bool DecodeWav(const uint8_t* bytes, size_t size, WavData& out, std::string& error) {
    if (size < kRiffHeaderSize || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    size_t at = kRiffHeaderSize;
    while (at + kChunkHeaderSize <= size) {
        const uint8_t* chunk = bytes + at;
        size_t chunkSize = Read32(chunk + 4);
        // The loop condition guarantees room for the chunk header, so the subtraction cannot wrap.
        size_t available = std::min(chunkSize, size - at - kChunkHeaderSize);
        const uint8_t* body = chunk + kChunkHeaderSize;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!ReadFormat(body, available, format, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            size_t bytesPerSample = size_t(format.bits / 8);
            // Division drops a partial frame: 10 bytes of 16-bit stereo give 2 frames. An empty
            // data chunk succeeds with no samples.
            size_t frames = available / (bytesPerSample * size_t(format.channels));
            // Nothing is written to out before this point, so a failed decode leaves it as it was.
            out.sampleRate = format.sampleRate;
            out.channels = format.channels;
            out.samples.resize(frames * size_t(format.channels));
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = std::clamp(DecodeSample(body + i * bytesPerSample, format), -1.0f, 1.0f);
            return true;
        }
        at += kChunkHeaderSize + chunkSize + (chunkSize & 1);  // chunks are padded to an even size
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

bool ReadWavFile(const std::string& path, WavData& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    // The extra parentheses stop this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodeWav(bytes.data(), bytes.size(), out, error);
}

bool ValidateWavFile(const std::string& path, std::vector<std::string>& errors) {
    WavData wav;
    std::string error;
    if (ReadWavFile(path, wav, error)) return true;
    errors.push_back(path + ": " + error);
    return false;
}

std::vector<uint8_t> EncodeWav(int sampleRate, int channels, const std::vector<float>& samples) {
    constexpr uint32_t kBytesPerSample = 2;
    constexpr uint32_t kBitsPerSample = 16;
    const uint32_t dataBytes = uint32_t(samples.size()) * kBytesPerSample;
    // Sized once up front; the writers below index into it without growing it, so the header
    // fields must add up to kPcmHeaderSize.
    std::vector<uint8_t> out(kPcmHeaderSize + dataBytes);
    size_t at = 0;
    // Copies exactly four bytes, hence the trailing space in "fmt ".
    auto put = [&](const char* tag) {
        std::memcpy(&out[at], tag, 4);
        at += 4;
    };
    auto put16 = [&](uint32_t v) {
        out[at++] = uint8_t(v);
        out[at++] = uint8_t(v >> 8);
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put("RIFF");
    // The RIFF size leaves out its own tag and size field: 100 mono samples give 36 + 200 = 236.
    put32(uint32_t(kPcmHeaderSize - kChunkHeaderSize) + dataBytes);
    put("WAVE");
    put("fmt ");
    put32(uint32_t(kFmtMinSize));
    put16(kFormatPcm);
    put16(uint32_t(channels));
    put32(uint32_t(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 176400.
    put32(uint32_t(sampleRate * channels) * kBytesPerSample);
    put16(uint32_t(channels) * kBytesPerSample);
    put16(kBitsPerSample);
    put("data");
    put32(dataBytes);
    // Clamping first keeps the rounded value within int16. 0.5 scales to 16383.5 and is stored as
    // 16384.
    for (float s : samples) put16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * kInt16Scale))));
    return out;
}

}  // namespace engine
