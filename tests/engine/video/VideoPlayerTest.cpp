/*
 * Drives a video player with an engine's frame loop, or moves it directly, and checks its clock,
 * its frame number and the picture it draws. The fixture builds a fresh engine, clip and player
 * for each test and counts loop events, so the expected values follow from two rates: 60 engine
 * frames a second and 10 clip frames a second. Six engine frames therefore make one clip frame.
 * The time scale is shared by the whole process, so it is set to 1 both before and after each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace {

// One second at 10 frames a second: a red dot crossing the picture.
VideoClip MakeClip() {
    VideoClip clip;
    std::vector<std::string> errors;
    DataFileErrors found("clip.json", &errors);
    bool ok = VideoClip::Parse(nlohmann::json::parse(R"({"width": 20, "height": 10, "frameRate": 10, "duration": 1,
        "shapes": [{"type": "circle", "radius": 2, "y": 5, "color": "#ff0000", "animate": {"x": [[0, 2], [1, 18]]}}]})"),
                               clip, found);
    EXPECT_TRUE(ok) << (errors.empty() ? "" : errors[0]);
    return clip;
}

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetTimeScale(1);
        player = engine.CreateObject("Video")->AddComponent<VideoPlayer>();
        player->SetClip(&clip);
        player->loopPointReached.Add([this](VideoPlayer&) { ++loops; });
    }
    void TearDown() override { Time::SetTimeScale(1); }

    Engine engine;  // the virtual clock: 60 frames a second
    VideoClip clip = MakeClip();
    VideoPlayer* player = nullptr;
    int loops = 0;
};

TEST_F(VideoPlayerTest, FrameFollowsGameOrRealTime) {
    player->Play();
    engine.RunFrames(30);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
    EXPECT_EQ(player->frame(), 5);

    Time::SetTimeScale(0.5f);  // slow motion
    // Twelve frames are 0.2 s of real time and 0.1 s at half speed, so the clock goes from 0.5 to
    // 0.6. The same twelve frames in real time then add the full 0.2.
    engine.RunFrames(12);
    EXPECT_NEAR(player->time(), 0.6, 1e-6) << "game time runs at half speed";
    player->timeSource = VideoPlayer::TimeSource::Real;
    engine.RunFrames(12);
    EXPECT_NEAR(player->time(), 0.8, 1e-6) << "real time ignores the time scale";
    EXPECT_EQ(player->frame(), 8);
}

TEST_F(VideoPlayerTest, LoopPointIsRaisedOncePerWrap) {
    player->Play();
    // 59 frames are about 0.983 s, just short of the one-second clip; the 60th reaches the end.
    engine.RunFrames(59);
    EXPECT_EQ(loops, 0);
    engine.RunFrames(1);
    EXPECT_EQ(loops, 1) << "raised on the frame that reaches the end";
    EXPECT_NEAR(player->time(), 0, 1e-6);
    engine.RunFrames(60);
    EXPECT_EQ(loops, 2);

    // The clock stands at 0 here, so 2.25 s crosses the end at 1 and at 2 and leaves 0.25. The
    // event comes once for each crossing, not once for each call.
    player->Advance(2.25);  // one long frame passes the end twice
    EXPECT_EQ(loops, 4);
    EXPECT_NEAR(player->time(), 0.25, 1e-6);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, WithoutLoopingItStopsOnTheLastFrame) {
    player->isLooping = false;
    player->Play();
    player->Advance(1.7);
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(player->isPlaying());
    // Ten frames are numbered 0 to 9. Time held at the very end would give 1 * 10 = 10, so the
    // number has to stay at the last real frame.
    EXPECT_EQ(player->frame(), 9);
    engine.RunFrames(60);
    EXPECT_EQ(loops, 1) << "a stopped player raises nothing more";
    player->Play();
    EXPECT_EQ(player->time(), 0) << "playing again starts over";
}

TEST_F(VideoPlayerTest, AHandlerThatStopsOrRewindsEndsTheAdvance) {
    // The fixture's counter stays attached beside this handler. Left alone, 3.5 s would wrap three
    // times; the stop at the first wrap must also drop the 2.5 s still to be played.
    player->loopPointReached.Add([](VideoPlayer& p) { p.Stop(); });
    player->Play();
    player->Advance(3.5);
    EXPECT_EQ(loops, 1) << "the stop stands; no further wraps are counted";
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0);
}

TEST_F(VideoPlayerTest, PauseHoldsAndStopRewinds) {
    player->Play();
    // 20 frames are 0.333 s, which is frame 3. The 120 paused frames would otherwise be two full
    // loops, and 6 more after resuming give 0.433 s, frame 4.
    engine.RunFrames(20);
    player->Pause();
    engine.RunFrames(120);
    EXPECT_EQ(loops, 0);
    EXPECT_EQ(player->frame(), 3);
    player->Play();
    engine.RunFrames(6);
    EXPECT_EQ(player->frame(), 4) << "resumes where it paused";
    player->Stop();
    EXPECT_EQ(player->time(), 0);
    EXPECT_FALSE(player->isPlaying());

    player->Play();
    player->timeSource = VideoPlayer::TimeSource::Real;
    engine.SetPaused(true);
    engine.RunFrames(30);
    EXPECT_EQ(player->time(), 0) << "the application's pause holds even real-time playback";
    engine.SetPaused(false);
    player->sceneObject()->SetActive(false);
    engine.RunFrames(30);
    EXPECT_EQ(player->time(), 0) << "an inactive player does not advance";
    player->sceneObject()->SetActive(true);
    engine.RunFrames(30);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
}

TEST_F(VideoPlayerTest, OutputChangesVersionWithTheFrameOnly) {
    const Image& first = player->output();
    ASSERT_EQ(first.width, 20);
    ASSERT_EQ(first.height, 10);
    // The output is held by reference, so the version and pixels are copied now to compare with
    // later drawings.
    uint32_t version = first.version;
    std::vector<uint8_t> pixels = first.rgba;
    EXPECT_EQ(player->output().version, version) << "the same frame is not drawn again";
    player->SetTime(0.05);
    EXPECT_EQ(player->output().version, version) << "still frame 0";
    player->SetTime(0.5);
    EXPECT_NE(player->output().version, version);
    EXPECT_NE(player->output().rgba, pixels) << "the dot has moved";

    Image target;
    player->targetImage = &target;
    player->output();
    EXPECT_EQ(target.width, 20) << "frames go to the image the UI shows";
    EXPECT_EQ(target.rgba, player->output().rgba);

    engine.SetRendering(true);  // a windowed engine draws each new frame as it plays
    player->Play();
    // The version is read from the target itself, without calling output(), so a change can come
    // only from the engine's own drawing. Six frames last exactly one clip frame.
    uint32_t before = target.version;
    engine.RunFrames(6);
    EXPECT_NE(target.version, before);
    engine.SetRendering(false);
}

}  // namespace
