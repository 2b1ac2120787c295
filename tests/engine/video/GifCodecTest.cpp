// The GIF writer and the frame-by-frame reader of recorded clips, checked against each other
// and against an independent decoder.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/video/GifDecoder.h"
#include "engine/video/GifEncoder.h"
#include "engine/video/VideoClip.h"

using namespace engine;

namespace {

// Alpha is set to 255 because the tests compare whole RGBA buffers with decoded frames, whose
// pixels come back opaque.
void Put(Image& img, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = img.Pixel(x, y);
    p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
}

// A few flat colours and a square that moves: what game footage mostly is.
std::vector<Image> FlatFrames(int count) {
    std::vector<Image> frames;
    for (int f = 0; f < count; ++f) {
        Image img(37, 23);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) Put(img, x, y, y < 12 ? 40 : 90, y < 12 ? 120 : 200, 230);
        // The square is 6 pixels wide and moves by its own width each frame, so it leaves its old
        // place completely and the codec has to restore the background there. Put gets no bounds
        // check here: frame 4 covers x 27 to 32, but frame 5 would reach 38 in a picture 37 wide,
        // so count can be 5 at most.
        for (int y = 5; y < 11; ++y)
            for (int x = 3 + 6 * f; x < 9 + 6 * f; ++x) Put(img, x, y, 250, 200, 30);
        frames.push_back(img);
    }
    return frames;
}

// Noise: thousands of colours and LZW tables that fill up and start over.
Image NoiseFrame(int w, int h, uint32_t seed) {
    Image img(w, h);
    uint32_t s = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps at 32 bits, so a seed gives the same picture on each run.
            // The colour takes the upper three bytes, as the low bits of such a generator repeat
            // after short periods.
            s = s * 1664525u + 1013904223u;
            Put(img, x, y, uint8_t(s >> 24), uint8_t(s >> 16), uint8_t(s >> 8));
        }
    return img;
}

std::vector<uint8_t> Encode(const std::vector<Image>& frames, int delay) {
    GifEncoder gif;
    for (const Image& f : frames) gif.AddFrame(f, delay);
    return gif.Encode();
}

// Every frame as the independent decoder sees it, RGBA, frame after frame.
std::vector<uint8_t> DecodeWithStb(const std::vector<uint8_t>& file, int& w, int& h, int& frames) {
    int* delays = nullptr;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds. The frames come back in one block, so
    // frame f starts at f * w * h * 4, which the callers use to find it.
    stbi_uc* pixels = stbi_load_gif_from_memory(file.data(), int(file.size()), &delays, &w, &h, &frames, &channels, 4);
    if (!pixels) return {};
    std::vector<uint8_t> out(pixels, pixels + size_t(w) * size_t(h) * 4 * size_t(frames));
    stbi_image_free(pixels);
    // stb allocates the delay array apart from the pixels, so it needs a release of its own.
    std::free(delays);
    return out;
}

// Averages over all four channels. Where both pictures are opaque, alpha adds nothing and pulls
// the mean down: red, green and blue each off by 8 give 24 / 4 = 6. The pixel count must not be
// zero, as it is the divisor.
float MeanDifference(const uint8_t* a, const uint8_t* b, size_t pixels) {
    double sum = 0;
    for (size_t i = 0; i < pixels * 4; ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return float(sum / double(pixels * 4));
}

TEST(GifCodec, FlatFramesComeBackExactlyThroughBothDecoders) {
    std::vector<Image> frames = FlatFrames(4);
    std::vector<uint8_t> file = Encode(frames, 7);
    int w = 0, h = 0, count = 0;
    std::vector<uint8_t> stb = DecodeWithStb(file, w, h, count);
    ASSERT_EQ(count, 4) << stbi_failure_reason();
    ASSERT_EQ(w, 37);
    ASSERT_EQ(h, 23);

    GifDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(file, error)) << error;
    ASSERT_EQ(decoder.frames().size(), 4u);
    Image canvas;
    for (int f = 0; f < 4; ++f) {
        ASSERT_TRUE(decoder.Decode(f, canvas));
        // Three colours fit in a GIF palette, so nothing is lost to quantisation and the bytes can
        // be compared exactly.
        EXPECT_EQ(canvas.rgba, frames[size_t(f)].rgba) << "frame " << f << ": our decoder";
        const uint8_t* theirs = stb.data() + size_t(f) * size_t(w * h * 4);
        EXPECT_TRUE(std::equal(frames[size_t(f)].rgba.begin(), frames[size_t(f)].rgba.end(), theirs))
            << "frame " << f << ": the independent decoder";
        EXPECT_EQ(decoder.frames()[size_t(f)].delayCentiseconds, 7);
    }
    // The canvas still holds frame 3 at this point, so a decoder that only drew on top of it would
    // leave the square in the wrong place.
    EXPECT_TRUE(decoder.Decode(1, canvas)) << "going back starts over from the first frame";
    EXPECT_EQ(canvas.rgba, frames[1].rgba);
}

TEST(GifCodec, ManyColoursAndFullCodeTablesDecodeAlikeAndClose) {
    std::vector<Image> frames{NoiseFrame(160, 120, 1), NoiseFrame(160, 120, 2)};
    std::vector<uint8_t> file = Encode(frames, 10);
    int w = 0, h = 0, count = 0;
    std::vector<uint8_t> stb = DecodeWithStb(file, w, h, count);
    ASSERT_EQ(count, 2) << stbi_failure_reason();
    GifDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(file, error)) << error;
    Image canvas;
    for (int f = 0; f < 2; ++f) {
        ASSERT_TRUE(decoder.Decode(f, canvas));
        const uint8_t* theirs = stb.data() + size_t(f) * size_t(w * h * 4);
        // Both decoders read the same file, so they must agree to the byte even though the palette
        // has already changed the colours from the source.
        EXPECT_TRUE(std::equal(canvas.rgba.begin(), canvas.rgba.end(), theirs)) << "frame " << f << ": decoders differ";
        // 255 colours for random noise: close on average, not exact.
        EXPECT_LT(MeanDifference(canvas.rgba.data(), frames[size_t(f)].rgba.data(), size_t(w * h)), 24.0f);
    }
}

TEST(GifCodec, ClipTimesFollowTheFrameDelaysAndBrokenFilesAreRefused) {
    GifEncoder gif;
    std::vector<Image> frames = FlatFrames(3);
    // Delays of 7, 7 and 6 centiseconds start the frames at 0, 0.07 and 0.14 s and end the clip at
    // 0.20 s.
    for (int i = 0; i < 3; ++i) gif.AddFrame(frames[size_t(i)], i == 2 ? 6 : 7);
    std::vector<uint8_t> file = gif.Encode();
    VideoClip clip;
    std::string error;
    ASSERT_TRUE(VideoClip::ParseRecorded(file, clip, error)) << error;
    EXPECT_TRUE(clip.isRecorded());
    EXPECT_EQ(clip.frameCount(), 3);
    EXPECT_NEAR(clip.duration, 0.20f, 1e-5f);
    EXPECT_EQ(clip.FrameAt(0.069), 0);
    // A frame's start time belongs to that frame and not to the one before it.
    EXPECT_EQ(clip.FrameAt(0.07), 1);
    EXPECT_EQ(clip.FrameAt(0.15), 2);
    // A time past the end stays on the last frame instead of wrapping round.
    EXPECT_EQ(clip.FrameAt(5.0), 2);

    // The cuts fall inside the six-byte signature, in the middle of the data, and just before the
    // trailer byte that closes a GIF.
    for (size_t cut : {size_t(5), file.size() / 2, file.size() - 1}) {
        std::vector<uint8_t> broken(file.begin(), file.begin() + long(cut));
        VideoClip refused;
        EXPECT_FALSE(VideoClip::ParseRecorded(broken, refused, error)) << "cut at " << cut;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
