/*
 * Checks the WAV writer and reader on bytes in memory. One test encodes samples and decodes them
 * again; the others feed DecodeWav files laid out by hand with WavBuilder, both good and bad. The
 * reader returns a bool and fills in either the sound, as interleaved floats with full scale at 1,
 * or an error text. Builder calls append in the order they are made, and the format chunk has to
 * come before the data.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/WavCodec.h"

using namespace engine;

namespace {

// Builds a WAV file by hand, so the reader is tested on layouts the writer never makes.
struct WavBuilder {
    std::vector<uint8_t> bytes;
    // Copies exactly four characters without the terminator, so the tag must have at least four.
    void Tag(const char* t) { bytes.insert(bytes.end(), t, t + 4); }
    // WAV numbers are little-endian: 0x1234 is stored as 34 12. Bits above the lowest sixteen are
    // dropped.
    void U16(uint32_t v) { bytes.push_back(uint8_t(v)), bytes.push_back(uint8_t(v >> 8)); }
    void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
    void Raw(std::initializer_list<uint8_t> b) { bytes.insert(bytes.end(), b); }
    // The RIFF size stays 0, and such files must still decode, so the reader cannot insist on that
    // field.
    void Header() { Tag("RIFF"), U32(0), Tag("WAVE"); }
    void Format(uint16_t tag, int channels, int rate, int bits) {
        Tag("fmt "), U32(16), U16(tag), U16(uint32_t(channels)), U32(uint32_t(rate));
        // Bytes per second and bytes per frame follow from the rest: 8-bit stereo at 11025 Hz
        // gives 22050 and 2.
        U32(uint32_t(rate * channels * bits / 8)), U16(uint32_t(channels * bits / 8)), U16(uint32_t(bits));
    }
};

TEST(WavCodec, RoundTripsSixteenBit) {
    std::vector<float> samples = {0, 0.5f, -0.5f, 1, -1, 0.001f, 2.0f};
    std::vector<uint8_t> bytes = EncodeWav(22050, 1, samples);
    WavData wav;
    std::string error;
    ASSERT_TRUE(DecodeWav(bytes.data(), bytes.size(), wav, error)) << error;
    EXPECT_EQ(wav.sampleRate, 22050);
    EXPECT_EQ(wav.channels, 1);
    ASSERT_EQ(wav.samples.size(), samples.size());
    // The tolerance is just over one 16-bit step. The last sample, 2.0, is left out because it
    // does not come back as written.
    for (size_t i = 0; i + 1 < samples.size(); ++i) EXPECT_NEAR(wav.samples[i], samples[i], 1.0f / 32000) << i;
    EXPECT_NEAR(wav.samples.back(), 1.0f, 1e-4f) << "out-of-range input is clamped when written";
}

TEST(WavCodec, ReadsOtherLayouts) {
    WavBuilder w8;  // 8-bit stereo after an odd-sized chunk, which is padded to an even size
    w8.Header();
    // The size says three and the fourth byte is padding. A reader that skipped only three would
    // look for the next tag one byte too early.
    w8.Tag("LIST"), w8.U32(3), w8.Raw({1, 2, 3, 0});
    w8.Format(1, 2, 11025, 8);
    w8.Tag("data"), w8.U32(4), w8.Raw({128, 255, 0, 192});
    WavData wav;
    std::string error;
    ASSERT_TRUE(DecodeWav(w8.bytes.data(), w8.bytes.size(), wav, error)) << error;
    EXPECT_EQ(wav.channels, 2);
    // 8-bit samples are unsigned with silence at 128: (255 - 128) / 128, (0 - 128) / 128 = -1 and
    // (192 - 128) / 128 = 0.5.
    EXPECT_EQ(wav.samples, (std::vector<float>{0, 127.0f / 128, -1, 0.5f}));

    WavBuilder w24;  // 24-bit with a data size larger than the file: read the whole frames there are
    w24.Header();
    w24.Format(1, 1, 48000, 24);
    // Seven bytes hold two 3-byte samples, and the odd 0x11 is dropped. 0x400000 is half of
    // 0x800000, so 0.5; 0xC00000 has its sign bit set and means -0.5.
    w24.Tag("data"), w24.U32(0xFFFFFFFF), w24.Raw({0, 0, 0x40, 0, 0, 0xC0, 0x11});
    // wav still holds the previous result, so decoding must replace the samples and not append to
    // them.
    ASSERT_TRUE(DecodeWav(w24.bytes.data(), w24.bytes.size(), wav, error)) << error;
    EXPECT_EQ(wav.samples, (std::vector<float>{0.5f, -0.5f}));

    WavBuilder wf;  // 32-bit float in the extensible format
    wf.Header();
    // The size of 40 is the usual 16 bytes plus a 2-byte extension size and its 22 bytes. Tag
    // 0xFFFE says that the real format stands in the sub-format, whose first two bytes are 3 for
    // float.
    wf.Tag("fmt "), wf.U32(40), wf.U16(0xFFFE), wf.U16(1), wf.U32(16000), wf.U32(64000), wf.U16(4), wf.U16(32);
    wf.U16(22), wf.U16(32), wf.U32(4), wf.U16(3);        // extension size, valid bits, channel mask, sub-format...
    for (int i = 0; i < 14; ++i) wf.bytes.push_back(0);  // ...rest of the GUID
    float values[] = {0.25f, -0.75f};
    wf.Tag("data"), wf.U32(8);
    wf.bytes.resize(wf.bytes.size() + 8);
    // Copies the floats in the machine's own byte order, which matches the file on little-endian
    // machines.
    std::memcpy(wf.bytes.data() + wf.bytes.size() - 8, values, 8);
    ASSERT_TRUE(DecodeWav(wf.bytes.data(), wf.bytes.size(), wav, error)) << error;
    EXPECT_EQ(wav.sampleRate, 16000);
    EXPECT_EQ(wav.samples, (std::vector<float>{0.25f, -0.75f}));
}

TEST(WavCodec, RejectsWhatItCannotRead) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* error;
    };
    WavBuilder noData, surround, adpcm, dataFirst;
    noData.Header(), noData.Format(1, 1, 8000, 16);
    surround.Header(), surround.Format(1, 6, 8000, 16), surround.Tag("data"), surround.U32(0);
    // There is no data chunk here either, yet the format error is expected, so the format has to
    // be judged before the lack of data is reported.
    adpcm.Header(), adpcm.Format(2, 1, 8000, 4);
    dataFirst.Header(), dataFirst.Tag("data"), dataFirst.U32(0);
    std::vector<Case> cases = {
        {{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a RIFF/WAVE file"},
        {noData.bytes, "no data chunk"},
        {surround.bytes, "unsupported channel count 6"},
        {adpcm.bytes, "unsupported sample format"},
        {dataFirst.bytes, "data chunk before the format chunk"},
        {{}, "not a RIFF/WAVE file"},
    };
    // The last case has no bytes and its data pointer may be null, so the size has to be checked
    // before anything is read.
    for (const Case& c : cases) {
        WavData wav;
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes.data(), c.bytes.size(), wav, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
