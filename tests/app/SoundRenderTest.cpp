// The sound tool: its figures are right for a signal whose figures are known, and
// `kickback --render-sound` writes each sound as a WAV of the clip's length, one line of figures
// per sound, and exit status 3 for a sound that is not there.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/lib/SoundRender.h"
#include "engine/audio/WavCodec.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Shell.h"

namespace {

constexpr int kRate = 48000;

TEST(SoundRender, FiguresOfAKnownSignal) {
    // 0.5 s: a 1 kHz sine at 0.5 over a 0.1 offset for 0.375 s, rising linearly over its first
    // 0.25 s, then silence.
    std::vector<float> s(kRate / 2, 0.0f);
    const size_t half = s.size() / 2, toneEnd = s.size() * 3 / 4;
    for (size_t i = 0; i < toneEnd; ++i) {
        float ramp = i < half ? float(i) / float(half) : 1.0f;
        s[i] = 0.5f * ramp * float(std::sin(2 * M_PI * 1000 * double(i) / kRate)) + 0.1f;
    }
    kickback::SoundFigures f = kickback::MeasureSound(s, kRate);
    EXPECT_FLOAT_EQ(f.seconds, 0.5f);
    EXPECT_NEAR(f.peak, 0.6f, 1e-3);
    EXPECT_NEAR(f.dcOffset, 0.075f, 1e-3) << "the offset over the three quarters it lasts";
    EXPECT_NEAR(f.attackSeconds, 0.22f, 0.005) << "0.5 x ramp + 0.1 reaches 90 % of 0.6 when the ramp is at 0.88";
    EXPECT_NEAR(f.decaySeconds, 0.125f, 0.01) << "it stops 0.125 s after its peak at the ramp's top";
    EXPECT_NEAR(f.loudestRms, std::sqrt(0.125 + 0.01), 0.01);
    EXPECT_EQ(f.clippedSamples, 0);
    EXPECT_NEAR(f.centroidHz, 1000, 150);
    EXPECT_GT(f.bandShare[1], 0.8f) << "1 kHz is in the 250-2000 Hz band";
    EXPECT_LT(f.tailPeak, 1e-6f);
}

TEST(SoundRender, WritesEachSoundAsAWavAndRefusesAMissingOne) {
    kbtest::ScratchDir out("kb_render_sound");
    kbtest::ShellResult run = kbtest::RunShell(std::string(KB_KICKBACK_BINARY) +
                                               " --render-sound gun1,coin+ --wav-dir " + out.path().string() + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.rfind("gun1 ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\ncoin+ "), std::string::npos) << run.out;
    for (const char* tag : {"gun1", "coin+"}) {
        engine::WavData wav;
        std::string error;
        ASSERT_TRUE(engine::ReadWavFile((out.path() / (std::string(tag) + ".wav")).string(), wav, error)) << error;
        EXPECT_EQ(wav.channels, 1);
        EXPECT_GT(wav.samples.size(), size_t(wav.sampleRate) / 20) << tag;
    }
    kbtest::ShellResult missing = kbtest::RunShell(
        std::string(KB_KICKBACK_BINARY) + " --render-sound no_such_sound --wav-dir " + out.path().string() + " 2>&1");
    EXPECT_EQ(missing.status, 3) << missing.out;
}

}  // namespace
