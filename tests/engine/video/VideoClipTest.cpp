/*
 * Parses clips from JSON text, renders them at chosen times and checks frame numbers, keyframe
 * motion and colours, then feeds in faulty files and checks the reports. The first tests parse in
 * memory through ParseClip and need no files. The file tests write into a scratch directory and
 * point VideoClip's static directory at it, so that fixture must restore the directory and unload
 * cached clips afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/video/VideoClip.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

VideoClip ParseClip(const std::string& text) {
    VideoClip clip;
    std::vector<std::string> errors;
    DataFileErrors found("test.json", &errors);
    // A failed parse is recorded but does not stop the test, since a function that returns a value
    // cannot use ASSERT; the caller then goes on with whatever was filled in.
    EXPECT_TRUE(VideoClip::Parse(nlohmann::json::parse(text), clip, found)) << (errors.empty() ? "" : errors[0]);
    return clip;
}

// Centre of the red pixels of the clip at `seconds`.
Vec2 RedCentre(const VideoClip& clip, float seconds) {
    Image img;
    ShapeRasterizer r;
    r.SetTarget(&img);
    clip.RenderAt(seconds, r);
    Vec2 sum;
    float weight = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float w = float(img.Pixel(x, y)[0]) / 255.0f;
            sum += Vec2{float(x) + 0.5f, float(y) + 0.5f} * w;
            weight += w;
        }
    // Pixel centres are positive, so -1 cannot be a real position and marks a picture without red.
    return weight > 0 ? sum / weight : Vec2{-1, -1};
}

TEST(VideoClip, FramesAtTimes) {
    VideoClip clip = ParseClip(R"({"width": 8, "height": 8, "frameRate": 10, "duration": 1,
        "shapes": [{"type": "circle", "radius": 2}]})");
    EXPECT_EQ(clip.frameCount(), 10);
    struct Case {
        double t;
        int frame;
    };
    // Times are rounded down to a frame and clamped to the clip: 0.95 s is 9.5 frames and gives 9,
    // while 1.0 s would be frame 10 and is held at 9. Negative times give 0.
    for (Case c : {Case{0, 0}, {0.099, 0}, {0.1, 1}, {0.3, 3}, {0.95, 9}, {1.0, 9}, {7, 9}, {-1, 0}})
        EXPECT_EQ(clip.FrameAt(c.t), c.frame) << c.t;
    // 1.05 s at 10 frames a second is 10.5 frames, rounded up.
    clip.duration = 1.05f;
    EXPECT_EQ(clip.frameCount(), 11) << "a partial last frame counts";
}

TEST(VideoClip, KeyframesMoveShapesWithEasesAndGroups) {
    // The group's origin is (10, 30) and the circle slides 80 along x in the first second, so at
    // 0.5 s it is at 10 + 40 = 50. After its last key it stays at 80. The alpha keys hold 1 until
    // 1.9 s, so an empty picture at 1.5 s can come only from the rotation.
    VideoClip clip = ParseClip(R"({"width": 100, "height": 60, "frameRate": 30, "duration": 2, "shapes": [
        {"type": "group", "x": 10, "y": 30, "animate": {"rotation": [[1, 0], [1.5, 90, "step"]]}, "children": [
            {"type": "circle", "radius": 4, "color": "#ff0000",
             "animate": {"x": [[0, 0], [1, 80]], "alpha": [[0, 1], [1.9, 1], [2, 0, "step"]]}}]}]})");
    struct Case {
        float t;
        Vec2 centre;
    };
    const Case cases[] = {
        {0, {10, 30}},     {0.5f, {50, 30}}, {1, {90, 30}}, {1.49f, {90, 30}},  // a step ease holds until its key...
        {1.5f, {10, 110}},  // ...then jumps: the group turned 90° clockwise, its child now below it (off-image)
    };
    for (const Case& c : cases) {
        Vec2 got = RedCentre(clip, c.t);
        // An expected y beyond the height of 60 means that nothing should be visible, so the
        // marker from RedCentre is checked instead of a position.
        if (c.centre.y > 60) {
            EXPECT_EQ(got.x, -1) << "t = " << c.t << ": turned out of the picture";
            continue;
        }
        EXPECT_NEAR(got.x, c.centre.x, 0.1f) << "t = " << c.t;
        EXPECT_NEAR(got.y, c.centre.y, 0.1f) << "t = " << c.t;
    }
}

TEST(VideoClip, ColourKeysAndEasesInterpolate) {
    // The ease belongs to the key it leads into. The rect is larger than the picture, so the
    // sampled pixel is fully covered and shows the pure colour: 0.5 squared is 0.25, and 0.25 *
    // 255 rounds to 64.
    VideoClip clip = ParseClip(R"({"width": 4, "height": 4, "frameRate": 10, "duration": 1, "shapes": [
        {"type": "rect", "width": 10, "height": 10, "x": 2, "y": 2,
         "animate": {"color": [[0, "#000000"], [1, "#ff0000", "inQuad"]]}}]})");
    Image img;
    ShapeRasterizer r;
    r.SetTarget(&img);
    clip.RenderAt(0.5f, r);
    EXPECT_EQ(img.Pixel(2, 2)[0], 64) << "inQuad is a quarter of the way at half time";
    // The time is used as it is, not snapped to a frame: the last frame, at 0.9 s, would give only
    // 0.81 of the red.
    clip.RenderAt(1, r);
    EXPECT_EQ(img.Pixel(2, 2)[0], 255);
}

class VideoClipFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = VideoClip::directory();
        VideoClip::SetDirectory(dir.string());
    }
    void TearDown() override {
        // Loaded clips are cached by name, so without this a later test could get a clip from this
        // directory.
        VideoClip::UnloadAll();
        VideoClip::SetDirectory(previous);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir / (name + ".json")).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed out.
        std::ofstream(path) << text;
        return path;
    }
    kbtest::ScratchDir scratch_{"kb_video"};
    // Initialised from scratch_, so it must stay declared after it.
    const fs::path dir = scratch_.path();
    std::string previous;
};

TEST_F(VideoClipFilesTest, BadClipsAreReportedWithTheirPlace) {
    const std::string head = R"("width": 10, "height": 10, "frameRate": 10, "duration": 1, )";
    struct Case {
        std::string shapes;
        // Place and beginning of the message expected in the first error.
        const char* where;
    };
    // Which members are known depends on the shape type: radius is required for a circle but
    // unknown on a rect. Keyframe places end in the key's index and then the item within it, 0 for
    // the time, 1 for the value and 2 for the ease.
    const Case cases[] = {
        {R"([{"type": "star"}])", "/shapes/0/type: expected one of group, circle"},
        {R"([{"radius": 3}])", "/shapes/0/type: missing"},
        {R"([{"type": "circle"}])", "/shapes/0/radius: missing"},
        {R"([{"type": "circle", "radious": 3, "radius": 3}])", "/shapes/0/radious: unknown member"},
        {R"([{"type": "rect", "width": 3, "height": 3, "radius": 3}])", "/shapes/0/radius: unknown member"},
        {R"([{"type": "circle", "radius": 3, "color": "red"}])", "/shapes/0/color: expected a colour"},
        {R"([{"type": "line", "points": [[0, 0]]}])", "/shapes/0/points: expected an array of 2 or more"},
        {R"([{"type": "group", "children": [{"type": "circle", "radius": 1, "animate": {"x": [[0.5, 1], [0.2, 2]]}}]}])",
         "/shapes/0/children/0/animate/x/1/0: keys must be in time order"},
        {R"([{"type": "circle", "radius": 1, "animate": {"x": [[3, 1]]}}])",
         "/shapes/0/animate/x/0/0: expected a time in [0, 1]"},
        {R"([{"type": "circle", "radius": 1, "animate": {"alpha": [[0, 2]]}}])",
         "/shapes/0/animate/alpha/0/1: expected a number in [0, 1]"},
        {R"([{"type": "circle", "radius": 1, "animate": {"y": [[0, 2, "bouncy"]]}}])",
         "/shapes/0/animate/y/0/2: expected an ease"},
        {R"([{"type": "circle", "radius": 1, "animate": {"radius": [[0, 1]], "width": [[0, 1]]}}])",
         "/shapes/0/animate/width: unknown member"},
        {R"([])", "/shapes: expected an array of 1 or more shapes"},
    };
    for (const Case& c : cases) {
        std::string path = Write("bad", "{" + head + R"("shapes": )" + c.shapes + "}");
        std::vector<std::string> errors;
        EXPECT_FALSE(ValidateVideoClip(path, errors)) << c.shapes;
        ASSERT_FALSE(errors.empty()) << c.shapes;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the file's path.
        EXPECT_EQ(errors[0].rfind(path + ": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    // Validation has to carry on after the first problem to report both.
    EXPECT_FALSE(ValidateVideoClip(
        Write("nosize", R"({"frameRate": 10, "duration": 1, "shapes": [{"type": "group"}]})"), errors));
    EXPECT_EQ(errors.size(), 2u) << "width and height both missing";
}

TEST_F(VideoClipFilesTest, BrokenClipLogsOneLineAndGivesAStandInThatStillLoops) {
    // Holds two faults, the height and the shape type; the log line names the first and counts the
    // other.
    Write("broken", R"({"width": 10, "height": "tall", "frameRate": 10, "duration": 1, "shapes": [{"type": "blob"}]})");
    // Has to exist before the load, or the line would be missed.
    kbtest::LogCapture log;
    const VideoClip* clip = VideoClip::Load("broken");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.errors()[0].find("broken.json: /height"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("(and 1 more problems)"), std::string::npos) << log.errors()[0];
    EXPECT_TRUE(clip->loadFailed());
    EXPECT_GT(clip->duration, 0) << "a player of it still reaches its loop point";
    // The same pointer shows that the failed clip is cached too, which is why the second load logs
    // nothing.
    EXPECT_EQ(VideoClip::Load("broken"), clip);
    EXPECT_EQ(log.lines().size(), 1u) << "reported once";

    VideoClip::Load("absent");
    // One error from the broken clip and one from the absent file.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[1].find("absent.json: expected an existing file, found none"), std::string::npos) << log.errors()[1];
}

}  // namespace
