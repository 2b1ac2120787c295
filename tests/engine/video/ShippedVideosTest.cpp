// The clips the game ships: valid; the tutorial's recorded footage short, small and moving.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/video/GifDecoder.h"
#include "engine/video/VideoClip.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kVideosDir = std::string(KB_SOURCE_DATA_DIR) + "/videos";

// Mean difference per channel between two pictures of one size, in [0, 255].
float MeanDifference(const Image& a, const Image& b) {
    double sum = 0;
    // The bound comes from a alone, so b must hold at least as many bytes.
    for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return float(sum / double(a.rgba.size()));
}

TEST(ShippedVideos, EveryClipFileIsValid) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kVideosDir)) {
        if (entry.path().extension() != ".json" && entry.path().extension() != ".gif") continue;
        ++files;
        std::vector<std::string> errors;
        EXPECT_TRUE(ValidateVideoClip(entry.path().string(), errors)) << (errors.empty() ? "" : errors[0]);
    }
    // Without a minimum count, a folder with no clips in it would pass, because the loop would
    // check nothing.
    EXPECT_GE(files, 4);
}

TEST(ShippedVideos, TutorialFootageIsShortSmallAndMoves) {
    for (const char* name : {"jump_shot", "double_kill", "floor_by_floor"}) {
        const std::string path = kVideosDir + "/" + name + ".gif";
        EXPECT_LE(fs::file_size(path), 300u * 1024u) << name;
        // Load takes a bare clip name, so the directory has to be set before it.
        VideoClip::SetDirectory(kVideosDir);
        const VideoClip* clip = VideoClip::Load(name);
        ASSERT_TRUE(clip->isRecorded()) << name;
        EXPECT_GE(clip->duration, 2.0f) << name;
        EXPECT_LE(clip->duration, 6.0f) << name;
        GifDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.Open(clip->recordedBytes(), error)) << name << ": " << error;
        Image first, frame;
        ASSERT_TRUE(decoder.Decode(0, first));
        float most = 0;
        // Samples frames 1, 6, 11 and so on against the first, and keeps the largest difference,
        // so a clip that ends where it began still counts as moving. A clip of one frame skips the
        // loop, leaves most at 0 and fails the check below.
        for (int f = 1; f < clip->frameCount(); f += 5) {
            ASSERT_TRUE(decoder.Decode(f, frame)) << name << " frame " << f;
            most = std::max(most, MeanDifference(first, frame));
        }
        EXPECT_GT(most, 0.5f) << name << ": the picture changes over the clip";
    }
    // The directory and the loaded clips are static state that outlives this test. Unloading waits
    // until the loop is done with its clip pointers.
    VideoClip::SetDirectory("");
    VideoClip::UnloadAll();
}

}  // namespace
