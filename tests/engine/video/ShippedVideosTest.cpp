// The tutorial clips the game ships: valid, animated, and looping without a visible jump.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/video/VideoClip.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kVideosDir = std::string(KB_SOURCE_DATA_DIR) + "/videos";

// Mean difference per channel between two pictures of one size, in [0, 255].
float MeanDifference(const Image& a, const Image& b) {
    // Alpha counts as a channel too. The second image must hold at least as many bytes as the
    // first, and the first must not be empty, or the mean is 0 / 0.
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return float(sum / double(a.rgba.size()));
}

Image Frame(const VideoClip& clip, int frame) {
    // Starts without a size; rendering gives it the clip's own.
    Image img;
    ShapeRasterizer r;
    r.SetTarget(&img);
    clip.RenderFrame(frame, r);
    return img;
}

TEST(ShippedVideos, EveryClipFileIsValid) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kVideosDir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::vector<std::string> errors;
        EXPECT_TRUE(ValidateVideoClip(entry.path().string(), errors)) << (errors.empty() ? "" : errors[0]);
    }
    // Without a minimum count, an empty directory would pass with nothing checked.
    EXPECT_GE(files, 3);
}

TEST(ShippedVideos, TutorialClipsMoveAndLoopSmoothly) {
    for (const char* name : {"tap_to_shoot", "jump", "air_shot"}) {
        std::unique_ptr<VideoClip> clip = VideoClip::LoadFile(kVideosDir + "/" + name + ".json", name);
        // A failed assertion ends the whole test, so later clips are not looked at.
        ASSERT_FALSE(clip->loadFailed()) << name;
        EXPECT_GE(clip->duration, 2.0f) << name;
        EXPECT_LE(clip->duration, 6.0f) << name;

        Image first = Frame(*clip, 0);
        Image blank(first.width, first.height);
        blank.Fill(clip->background);
        EXPECT_GT(MeanDifference(first, blank), 2.0f) << name << ": the scene shows from the first frame";
        float most = 0;
        // Every fifth frame is enough to find movement and saves rendering the rest.
        for (int f = 1; f < clip->frameCount(); f += 5) most = std::max(most, MeanDifference(first, Frame(*clip, f)));
        EXPECT_GT(most, 2.5f) << name << ": the picture changes over the clip";
        // The limit is below the 2.5 of movement demanded above, so a clip cannot pass by ending
        // on a picture far from its start.
        float wrap = MeanDifference(Frame(*clip, clip->frameCount() - 1), first);
        EXPECT_LT(wrap, 1.0f) << name << ": the last frame leads back into the first";
    }
}

}  // namespace
