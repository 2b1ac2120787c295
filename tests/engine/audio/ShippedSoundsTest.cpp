// The game's own sound recipes: every tag the game plays has one, and each renders to a clip
// that is audible, never clips, has a sensible length and starts and ends without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// KB_SOURCE_DATA_DIR is a macro that the build has to define as a string.
const std::string kSoundsDir = std::string(KB_SOURCE_DATA_DIR) + "/sounds";

// The tags the game's sound manager plays (numbered variants spelled out).
const char* const kGameTags[] = {
    "gun1",     "gun2",   "gun3",  "die1",   "die2",   "die3",          "die_woman1",       "die_woman2", "die_woman3",
    "kill1",    "kill2",  "kill3", "crash1", "crash2", "crash3",        "barrel_explosion", "coin+",      "coin-",
    "BT_small", "BT_big", "win",   "lost",   "click",  "gratification", "success",
};

// Looks at the files directly in the folder, whether or not a tag uses them. The count at the end
// keeps an empty folder from passing with nothing checked, and it is a lower bound, so recipes
// that are not in kGameTags may be added.
TEST(ShippedSounds, EveryRecipeFileIsValid) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kSoundsDir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::vector<std::string> errors;
        EXPECT_TRUE(ValidateSoundRecipe(entry.path().string(), errors)) << (errors.empty() ? "" : errors[0]);
    }
    EXPECT_GE(files, int(std::size(kGameTags)));
}

TEST(ShippedSounds, EveryGameTagRendersAudiblyWithoutClippingOrClicks) {
    for (const char* tag : kGameTags) {
        std::unique_ptr<AudioClip> clip = AudioClip::LoadFile(kSoundsDir + "/" + tag + ".json", tag);
        // Fatal, because the checks below read the samples. A failure here also ends the run for
        // the tags that follow.
        ASSERT_FALSE(clip->loadFailed()) << tag;
        EXPECT_GE(clip->duration(), 0.04f) << tag;
        EXPECT_LE(clip->duration(), 2.5f) << tag;

        const std::vector<float>& s = clip->samples();
        // At 44.1 kHz this is 882 samples.
        const size_t window = size_t(clip->sampleRate()) / 50;  // 20 ms
        float peak = 0, loudest = 0;
        double sum = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_TRUE(std::isfinite(s[i])) << tag;
            peak = std::max(peak, std::fabs(s[i]));
            sum += s[i];
        }
        // The mean of all samples is the DC offset; a wave that swings evenly about zero has a
        // mean near 0.
        EXPECT_LT(std::fabs(sum / double(s.size())), 0.01) << tag << ": a DC offset wastes the mix's headroom";
        // Windows overlap by half, so a short burst that straddles the edge of one window lies
        // more fully inside the next. Loudness is the RMS of a window, since a single high sample
        // would raise the peak without being heard as loud.
        for (size_t at = 0; at + window <= s.size(); at += window / 2) {
            double sum = 0;
            // This sum hides the outer one and starts again at zero for each window.
            for (size_t i = at; i < at + window; ++i) sum += double(s[i]) * s[i];
            loudest = std::max(loudest, float(std::sqrt(sum / double(window))));
        }
        EXPECT_LE(peak, 0.96f) << tag << ": headroom for overlapping sounds";
        EXPECT_GE(peak, 0.3f) << tag;
        EXPECT_GE(loudest, 0.06f) << tag << ": its loudest 20 ms should be clearly audible";
        EXPECT_LT(std::fabs(s.front()), 0.05f) << tag << " starts with a click";
        float tail = 0;
        // The last tenth of a window is 2 ms, 88 samples at 44.1 kHz. The clip must be at least
        // that long, because the subtraction is unsigned and would wrap round.
        for (size_t i = s.size() - window / 10; i < s.size(); ++i) tail = std::max(tail, std::fabs(s[i]));
        EXPECT_LT(tail, 0.01f) << tag << " ends with a click";
    }
}

TEST(ShippedSounds, VariantsOfATagSoundDifferent) {
    for (const char* base : {"gun", "die", "die_woman", "kill", "crash"}) {
        std::vector<std::vector<float>> variants;
        for (int i = 1; i <= 3; ++i) {
            std::string tag = std::string(base) + std::to_string(i);
            // samples() belongs to a temporary clip that is gone at the end of this statement, so
            // push_back has to copy the vector here.
            variants.push_back(AudioClip::LoadFile(kSoundsDir + "/" + tag + ".json", tag)->samples());
        }
        // All three pairs are compared, so a recipe copied from one variant to another without a
        // change is caught.
        EXPECT_NE(variants[0], variants[1]) << base;
        EXPECT_NE(variants[1], variants[2]) << base;
        EXPECT_NE(variants[0], variants[2]) << base;
    }
}

}  // namespace
