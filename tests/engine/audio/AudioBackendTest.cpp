/*
 * Runs the audio system on the real mixer without a sound device, and checks the fallback to
 * silence when no driver opens. SDL picks its driver from SDL_AUDIODRIVER, so that variable must
 * be set before the backend opens, and it is put back afterwards. The installed backend is state
 * shared through AudioSystem, so tests finish by calling Init with headless true, which leaves no
 * mixer behind for the next one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // the change. hadOld_ tells an unset variable from one set to an empty string. Only the
    // pointer to the name is kept, so the name must outlive this object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadOld_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST(AudioSystem, DeviceThatCannotOpenFallsBackToSilentWithOneLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    kbtest::LogCapture log;
    AudioSystem::Init(/*headless=*/false);
    EXPECT_NE(AudioSystem::silent(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("the game plays silent"), std::string::npos) << log.lines()[0];
    AudioSystem::Init(/*headless=*/true);
}

// The real mixer on SDL's dummy driver, which consumes the mix in real time without a device.
class MixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable has to hold only while Open runs; it is restored when SetUp returns, on the
        // skip path too.
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        std::string error;
        auto backend = MixerAudioBackend::Open(error);
        if (!backend) GTEST_SKIP() << "SDL dummy audio unavailable: " << error;
        // Taken before the move below, which leaves backend empty. The pointer does not own the
        // mixer.
        mixer = backend.get();
        AudioSystem::UseBackend(std::move(backend));
        source = engine.CreateObject("Sound")->AddComponent<AudioSource>();
    }
    // Fixture members are destroyed after TearDown, so the mixer is replaced while source and tone
    // still exist.
    void TearDown() override { AudioSystem::Init(/*headless=*/true); }

    Engine engine;
    MixerAudioBackend* mixer = nullptr;
    AudioSource* source = nullptr;
    // Long enough to be still playing however slowly the test runs.
    std::unique_ptr<AudioClip> tone = AudioClip::FromPcm("tone", 22050, 1, std::vector<float>(22050 * 30, 0.25f));
};

TEST_F(MixerBackendTest, OneShotsOverlapOnChannelsAndFollowTheVolume) {
    source->PlayOnce(*tone, 0.5f);
    source->PlayOnce(*tone);
    source->PlayOnce(*tone);
    EXPECT_EQ(source->playingCount(), 3);
    // Full volume is 128 here, so a scale of 0.5 gives 64.
    EXPECT_EQ(mixer->PlayingChannelVolumes(), (std::vector<int>{64, 128, 128}));

    source->SetVolume(0.5f);
    // The source volume multiplies each sound's own scale: 128 × 0.5 × 0.5 = 32 for the first.
    EXPECT_EQ(mixer->PlayingChannelVolumes(), (std::vector<int>{32, 64, 64}));
    source->SetMute(true);
    EXPECT_EQ(mixer->PlayingChannelVolumes(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(source->playingCount(), 3);
    source->Stop();
    EXPECT_TRUE(mixer->PlayingChannelVolumes().empty());
}

TEST_F(MixerBackendTest, VoiceIdsNeverReachALaterSoundOnTheSameChannel) {
    VoiceId a = mixer->Start(*tone, 1, false, VoiceKind::OneShot);
    mixer->Stop(a);
    VoiceId b = mixer->Start(*tone, 0.5f, false, VoiceKind::OneShot);
    // With equal slots, something else in the id must tell a from b. Without the reuse, the checks
    // below would prove nothing.
    ASSERT_EQ(a.slot, b.slot) << "the freed channel is reused";
    mixer->SetVolume(a, 0);
    EXPECT_EQ(mixer->ChannelVolume(b), 64);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));

    tone.reset();  // the converted chunk is freed and its channels halted
    EXPECT_FALSE(mixer->IsPlaying(b));
}

}  // namespace
