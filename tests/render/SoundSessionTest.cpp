// A windowed play session is not silent: SDL's disk audio driver records what the mixer plays
// while the bot plays, and the shots, kills and jingles show in the samples' level. Needs a
// display (the window), no sound hardware.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/GameFixture.h"
#include "tests/support/Shell.h"

namespace {

// The mixer's device: 16-bit stereo; a window of 2400 frames is 50 ms at its 48 kHz.
constexpr int kChannels = 2;
constexpr size_t kWindowFrames = 2400;
constexpr double kFullScale = 32768;
constexpr int kExitNoDisplay = 4;

std::vector<double> WindowLevelsDb(const std::vector<int16_t>& samples) {
    std::vector<double> levels;
    const size_t window = kWindowFrames * kChannels;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double squares = 0;
        for (size_t i = at; i < at + window; ++i) squares += double(samples[i]) * samples[i];
        double rms = std::sqrt(squares / double(window)) / kFullScale;
        levels.push_back(rms > 0 ? 20 * std::log10(rms) : -200);
    }
    return levels;
}

TEST(SoundSession, ThePlayedGameIsAudible) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    kbtest::ScratchDir dir("kb_sound_session");
    std::string raw = (dir.path() / "session.raw").string();
    // Under the sanitizers the windowed game leaves the display and D-Bus libraries' one-time
    // allocations behind, which this test binary suppresses for itself but the game cannot; the
    // game's own leaks are checked in process by the other tests.
    kbtest::ShellResult run =
        kbtest::RunShell("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw + " " +
                         KB_KICKBACK_BINARY +
                         " --autoplay --seconds 8 --seed 3 --data-dir " + dir.path().string() + " 2>/dev/null");
    if (run.status == kExitNoDisplay) GTEST_SKIP() << "no window could open";
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_NE(run.out.find("level 0: won"), std::string::npos) << "the bot played: " << run.out;

    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::copy_n(bytes.data(), samples.size() * sizeof(int16_t), reinterpret_cast<char*>(samples.data()));
    std::vector<double> levels = WindowLevelsDb(samples);
    ASSERT_FALSE(levels.empty()) << "the disk driver recorded nothing";

    double loudest = *std::max_element(levels.begin(), levels.end());
    auto audible = std::count_if(levels.begin(), levels.end(), [](double db) { return db > -40; });
    EXPECT_GT(loudest, -20) << "a shot or a kill is clearly heard";
    EXPECT_GE(audible, 5) << "sounds are heard at several moments, not a single blip";
}

}  // namespace
