/*
 * Renders JSON recipes to samples in memory and measures them, so the tests check audible
 * properties and not stored sample values. A text goes through Parse and then SynthesizeSound, and
 * small helpers reduce a stretch of the result to one number: peak, RMS, cycles or brightness.
 * Recipes that give no sampleRate render at 44.1 kHz, and the sample positions computed in the
 * tests depend on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/SoundSynthesizer.h"

using namespace engine;

namespace {

// Text that is not JSON throws from parse. A recipe that is JSON but not valid only records a
// failure, and whatever was filled in is still returned.
SoundRecipe Parse(const char* text) {
    SoundRecipe recipe;
    std::vector<std::string> errors;
    DataFileErrors collected("test.json", &errors);
    bool ok = ParseSoundRecipe(nlohmann::json::parse(text), recipe, collected);
    EXPECT_TRUE(ok) << (errors.empty() ? "" : errors[0]);
    return recipe;
}

std::vector<float> Render(const char* text) {
    std::vector<float> out;
    SynthesizeSound(Parse(text), out);
    return out;
}

// The end is clamped to the size, so the default reaches the last sample. An empty range gives 0,
// so a test for silence needs a start inside the clip to mean something.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Unlike in Peak, the end is not clamped: it must lie within the samples and above from, or the
// division is by zero.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return float(std::sqrt(sum / double(to - from)));
}

// A simple wave rises through zero once per cycle, so over one second the count is the frequency.
// Asking for strictly below zero before and at least zero after counts a sample of exactly 0 once.
int RisingZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
    return n;
}

TEST(SoundSynthesizer, LengthLevelsAndDeterminism) {
    // 0.2 s × 22050 Hz = 4410 samples. The gains of 3 push the mix past full scale so that the
    // scaling has work to do.
    const char* recipe = R"({"duration": 0.2, "sampleRate": 22050, "seed": 9, "layers": [
        {"wave": "noise", "gain": 3}, {"wave": "square", "frequency": 330, "gain": 3},
        {"wave": "saw", "frequency": {"start": 900, "end": 60}}, {"wave": "triangle", "frequency": 200}]})";
    std::vector<float> a = Render(recipe);
    ASSERT_EQ(a.size(), 4410u);
    for (float s : a) ASSERT_TRUE(std::isfinite(s));
    EXPECT_LE(Peak(a), 1.0f) << "a mix louder than full scale is scaled down";
    EXPECT_GT(Peak(a), 0.99f) << "...to full scale, not below";
    EXPECT_EQ(a, Render(recipe)) << "the same recipe renders the same samples";

    std::string reseeded = recipe;
    // Both texts are nine characters long, so only the digit of the seed changes.
    reseeded.replace(reseeded.find("\"seed\": 9"), 9, "\"seed\": 8");
    EXPECT_NE(a, Render(reseeded.c_str())) << "the seed drives the noise";
    EXPECT_LT(std::fabs(a.back()), 1e-3f) << "the clip fades out at its end";
}

TEST(SoundSynthesizer, EnvelopeFollowsAttackDecaySustainRelease) {
    SoundRecipe::Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f, .curve = 1};
    struct Case {
        float t, level;
    };
    // The third argument, 0.8, is the whole length, so the release of 0.2 begins at 0.6. At 0.15
    // the decay from 1 to 0.5 is half done, giving 0.75; at 0.7 the release from 0.5 is half done,
    // giving 0.25.
    for (Case c : {Case{0, 0},
                   {0.05f, 0.5f},
                   {0.1f, 1},
                   {0.15f, 0.75f},
                   {0.2f, 0.5f},
                   {0.5f, 0.5f},
                   {0.6f, 0.5f},
                   {0.7f, 0.25f},
                   {0.8f, 0},
                   {-0.1f, 0}})
        EXPECT_NEAR(EnvelopeLevel(e, c.t, 0.8f), c.level, 1e-4f) << "t = " << c.t;
    // The release starts from wherever the level is, even before the attack has ended.
    SoundRecipe::Envelope early{.attack = 0.2f, .decay = 0, .sustain = 1, .release = 0.2f, .curve = 1};
    // The release begins at 0.3 - 0.2 = 0.1, when the attack has reached 0.1 / 0.2 = 0.5. At 0.2
    // it is half done, which leaves 0.25.
    EXPECT_NEAR(EnvelopeLevel(early, 0.2f, 0.3f), 0.25f, 1e-4f);
    e.curve = 3;
    EXPECT_LT(EnvelopeLevel(e, 0.15f, 0.8f), 0.75f) << "a steeper curve falls faster early";

    std::vector<float> s = Render(R"({"duration": 0.8, "layers": [{"wave": "sine", "frequency": 1000,
        "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})");
    auto at = [](double ms) { return size_t(ms * 44.1); };  // sample index at 44.1 kHz
    // Two milliseconds hold two cycles of the 1000 Hz sine, so the window is sure to contain a
    // crest.
    float full = Peak(s, at(99), at(101));
    EXPECT_NEAR(full, 1.0f, 0.02f);
    // The RMS of a sine is its amplitude divided by √2, here about 0.354.
    EXPECT_NEAR(Rms(s, at(300), at(500)), 0.5f / std::sqrt(2.0f), 0.01f) << "sustain at half the peak";
    // At 20 ms the 100 ms attack has reached only 0.2.
    EXPECT_LT(Peak(s, 0, at(20)), 0.25f) << "attack rises from silence";
    EXPECT_NEAR(Peak(s, at(699), at(701)), 0.25f, 0.01f) << "halfway through the release";
}

TEST(SoundSynthesizer, PitchAndSweep) {
    std::vector<float> flat = Render(R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 440}]})");
    EXPECT_NEAR(RisingZeroCrossings(flat, 0, flat.size()), 440, 2);

    std::vector<float> sweep = Render(R"({"duration": 1, "layers": [{"wave": "triangle",
        "frequency": {"start": 1600, "end": 100, "curve": "exponential", "time": 0.5}}]})");
    const size_t tenth = sweep.size() / 10;
    // A quarter of a tenth is 1/40 s, so each crossing stands for 40 Hz and the tolerance of 120
    // allows three. The expected value is below 1600 because the pitch is already falling.
    EXPECT_NEAR(RisingZeroCrossings(sweep, 0, tenth / 4) * 40, 1600 * 0.95, 120);  // first 25 ms
    // From 0.6 s to the end is 0.4 s, so the count times 2.5 is the frequency.
    EXPECT_NEAR(RisingZeroCrossings(sweep, 6 * tenth, 10 * tenth) * 2.5, 100, 5) << "holds the end after time";

    std::vector<float> late = Render(R"({"duration": 0.5, "layers": [{"wave": "sine", "frequency": 300,
        "start": 0.2, "duration": 0.1}]})");
    EXPECT_EQ(Peak(late, 0, size_t(0.2 * 44100)), 0.0f) << "silent before the layer starts";
    // Measured well inside the layer, which sounds from 0.2 to 0.3 s, to stay clear of its edges.
    EXPECT_GT(Peak(late, size_t(0.22 * 44100), size_t(0.28 * 44100)), 0.5f);
    EXPECT_EQ(Peak(late, size_t(0.31 * 44100)), 0.0f) << "silent after it ends";
}

// High-frequency content measured by the energy of the first difference relative to the signal.
float Brightness(const std::vector<float>& s) {
    // Dividing by the signal's own energy makes the result independent of loudness, so clips with
    // different peaks can be compared. A slow wave gives almost 0, white noise about 2, and a
    // signal that flips its sign at every sample comes close to 4. The input must not be all
    // zeros.
    double diff = 0, sum = 0;
    for (size_t i = 1; i < s.size(); ++i)
        diff += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]), sum += double(s[i]) * s[i];
    return float(diff / sum);
}

TEST(SoundSynthesizer, FiltersShapeTheSpectrum) {
    std::vector<float> white = Render(R"({"duration": 0.5, "layers": [{"wave": "noise"}]})");
    // This filter belongs to a layer, while the highpass below sits on the recipe itself, so both
    // places are covered.
    std::vector<float> low = Render(R"({"duration": 0.5, "normalize": 1, "layers": [{"wave": "noise",
        "filter": {"type": "lowpass", "cutoff": 500}}]})");
    std::vector<float> high =
        Render(R"({"duration": 0.5, "normalize": 1, "filter": {"type": "highpass", "cutoff": 8000},
        "layers": [{"wave": "noise"}]})");
    EXPECT_LT(Brightness(low), 0.05f * Brightness(white));
    EXPECT_GT(Brightness(high), 1.3f * Brightness(white));
    EXPECT_NEAR(Peak(low), 1.0f, 1e-5f) << "normalize sets the peak";

    std::vector<float> crushed = Render(R"({"duration": 0.1, "bitcrush": {"bits": 3, "downsample": 4},
        "layers": [{"wave": "sine", "frequency": 200}]})");
    // Compares the first and last sample of each group of four. The final 200 samples are left out
    // because the clip fades at its end, which can change values within a group.
    for (size_t i = 0; i + 4 < crushed.size() - 200; i += 4)
        ASSERT_EQ(crushed[i], crushed[i + 3]) << "each value is held for 4 samples";
}

}  // namespace
