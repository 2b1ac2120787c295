/*
 * Drives an AudioSource on the silent backend, which keeps track of voices without making sound,
 * so timing and volumes can be checked exactly. Time is virtual and moves only when AdvanceSeconds
 * runs engine frames. The backend is shared through AudioSystem, so SetUp installs it before the
 * source is made. Its play counts include sounds that have ended, while VolumesOf and playingCount
 * cover only the voices still playing.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// At 1000 samples a second the sample count is the length in milliseconds, so 0.25 s gives 250
// samples. The cast drops any fraction of a sample.
std::unique_ptr<AudioClip> ClipOfSeconds(const char* name, float seconds) {
    constexpr int kRate = 1000;
    return AudioClip::FromPcm(name, kRate, 1, std::vector<float>(size_t(seconds * kRate), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Init(/*headless=*/true);
        source = engine.CreateObject("Sound")->AddComponent<AudioSource>();
    }
    // Dereferences without a check, so it may be used only after Init with headless true.
    SilentAudioBackend& silent() { return *AudioSystem::silent(); }
    // Adding 0.5 before the cast rounds to the nearest frame, so 0.1 s is 6 frames even if the
    // float product falls just below 6.
    void AdvanceSeconds(float s) { engine.RunFrames(int(s * 60 + 0.5f)); }  // the virtual clock: 60 frames a second

    Engine engine;
    AudioSource* source = nullptr;
    std::unique_ptr<AudioClip> shot = ClipOfSeconds("shot", 0.5f);
    std::unique_ptr<AudioClip> coin = ClipOfSeconds("coin", 0.25f);
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWithTheirClip) {
    source->PlayOnce(*shot);
    // The second shot and the coin start at 0.1 s. The coin ends at 0.35 s, the first shot at 0.5
    // s and the second at 0.6 s; the checks below fall at 0.4, 0.55 and 0.65 s.
    AdvanceSeconds(0.1f);
    source->PlayOnce(*shot);
    source->PlayOnce(*coin);
    EXPECT_EQ(silent().PlayOnceCount("shot"), 2);
    EXPECT_EQ(silent().PlayOnceCount("coin"), 1);
    EXPECT_EQ(source->playingCount(), 3) << "a one-shot never cuts another";

    AdvanceSeconds(0.3f);  // coin (0.25 s) has ended; both shots (0.5 s) still play
    EXPECT_EQ(source->playingCount(), 2);
    AdvanceSeconds(0.15f);
    EXPECT_EQ(source->playingCount(), 1) << "the first shot ends 0.5 s after it started";
    AdvanceSeconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToSoundsAlreadyPlaying) {
    source->PlayOnce(*shot, 0.5f);
    source->PlayOnce(*shot);
    source->SetVolume(0.4f);
    // Volumes are listed oldest voice first: 0.4 × 0.5 = 0.2, then 0.4 × 1.
    EXPECT_EQ(silent().VolumesOf("shot"), (std::vector<float>{0.2f, 0.4f}));

    source->SetMute(true);
    // The scale of 2 must be remembered through the mute. Unmuting gives 0.4 × 2 = 0.8, which also
    // shows that the cap applies to the product and not to the scale.
    source->PlayOnce(*coin, 2.0f);  // started while muted
    EXPECT_EQ(silent().VolumesOf("shot"), (std::vector<float>{0, 0}));
    EXPECT_EQ(silent().VolumesOf("coin"), (std::vector<float>{0}));
    EXPECT_EQ(source->playingCount(), 3) << "muted sounds still play, inaudibly";

    source->SetMute(false);
    EXPECT_EQ(silent().VolumesOf("shot"), (std::vector<float>{0.2f, 0.4f}));
    EXPECT_EQ(silent().VolumesOf("coin"), (std::vector<float>{0.8f}));
    source->SetVolume(1);
    EXPECT_EQ(silent().VolumesOf("coin"), (std::vector<float>{1.0f})) << "scale × volume is capped at 1";

    source->SetVolume(0);  // the game's Mute(): volume 0, and sounds still start
    source->PlayOnce(*coin);
    EXPECT_EQ(silent().PlayOnceCount("coin"), 2);
    // No frame has run in this test, so the first coin is still playing and there are two voices
    // at zero.
    EXPECT_EQ(silent().VolumesOf("coin"), (std::vector<float>{0, 0}));
}

TEST_F(AudioSourceTest, MainClipPlaysOnceOrLoopsUntilStopped) {
    source->clip = coin.get();
    source->Play();
    AdvanceSeconds(0.4f);
    EXPECT_FALSE(source->isPlaying()) << "without loop the clip plays once";

    source->loop = true;
    source->Play();
    source->PlayOnce(*shot);
    // Eight passes of the 0.25 s clip. They do not add to PlayCount, which stays at one per call
    // to Play.
    AdvanceSeconds(2);
    EXPECT_EQ(source->playingCount(), 1) << "the loop goes on after the one-shot ended";
    EXPECT_EQ(silent().PlayCount("coin"), 2);
    source->Play();
    EXPECT_EQ(source->playingCount(), 1) << "Play restarts the main clip, it does not add a voice";
    source->PlayOnce(*shot);
    source->Stop();
    EXPECT_FALSE(source->isPlaying()) << "Stop ends the loop and the one-shots";
}

TEST_F(AudioSourceTest, PauseHoldsDisableStopsAndDisabledSourceRefuses) {
    source->PlayOnce(*shot);
    engine.SetPaused(true);
    // Twice the length of the shot, so it would have ended if paused frames moved it on.
    AdvanceSeconds(1);
    EXPECT_TRUE(source->isPlaying()) << "a paused voice keeps its place";
    engine.SetPaused(false);
    AdvanceSeconds(0.55f);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOnce(*shot);
    source->SetEnabled(false);
    EXPECT_EQ(silent().ActiveVoiceCount(), 0) << "disabling a source stops its sounds";
    kbtest::LogCapture log;
    source->PlayOnce(*shot);
    source->PlayOnce(*shot);
    // One shot from the start of the test and one from just before the source was disabled; the
    // refused calls are not counted.
    EXPECT_EQ(silent().PlayOnceCount("shot"), 2) << "a disabled source plays nothing";
    EXPECT_EQ(log.lines().size(), 1u) << "and says so once";
}

TEST_F(AudioSourceTest, ManyOneShotsTakeTheOldestVoiceNeverALoop) {
    source->clip = coin.get();
    source->loop = true;
    source->Play();
    // With the loop, nine more sounds are asked for than there are voices. The scales rise by 0.01
    // from 0.01, so losing the nine oldest leaves 0.10 at the front. No frame runs, so none of
    // them ends by itself.
    for (int i = 0; i < kAudioVoiceCount + 8; ++i) source->PlayOnce(*shot, float(i + 1) / 100);
    EXPECT_EQ(silent().ActiveVoiceCount(), kAudioVoiceCount);
    EXPECT_EQ(source->playingCount(), kAudioVoiceCount);
    std::vector<float> volumes = silent().VolumesOf("shot");
    ASSERT_EQ(volumes.size(), size_t(kAudioVoiceCount - 1));
    EXPECT_FLOAT_EQ(volumes.front(), 0.10f) << "the nine oldest one-shots gave their voices";
    EXPECT_EQ(silent().VolumesOf("coin").size(), 1u) << "the looping clip kept its voice";

    source->SetVolume(0.5f);  // only the voices the source still owns change
    // The newest one-shot has scale (kAudioVoiceCount + 8) / 100. The expected 0.2 is 0.40 × 0.5,
    // which fits 32 voices and has to change along with that constant.
    EXPECT_FLOAT_EQ(silent().VolumesOf("shot").back(), 0.2f);
}

TEST_F(AudioSourceTest, FreeingAClipEndsItsVoices) {
    auto temporary = ClipOfSeconds("temporary", 5);
    source->PlayOnce(*temporary);
    source->PlayOnce(*shot);
    // The voice has nearly 5 s left, so only the destruction of the clip can end it here.
    temporary.reset();
    EXPECT_EQ(source->playingCount(), 1);
    EXPECT_TRUE(silent().VolumesOf("temporary").empty());
    AdvanceSeconds(1);  // no voice refers to the freed clip any more (ASan would tell)
}

TEST_F(AudioSourceTest, EmptyClipIsCountedButDoesNotSound) {
    auto empty = AudioClip::Silent("missing");
    source->PlayOnce(*empty);
    // The request is counted by name although no voice starts, so a test can still see that a
    // sound without samples was asked for.
    EXPECT_EQ(silent().PlayOnceCount("missing"), 1);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
