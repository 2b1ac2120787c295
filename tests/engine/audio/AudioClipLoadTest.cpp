/*
 * Checks how clips are found by name as recipes or WAV files, and what is reported when a file is
 * bad. The fixture points the directory shared by all AudioClip loads at a scratch folder; a test
 * writes files there and loads them by name. Clips are cached, so a file must be written before
 * the first Load of its name. Load hands back a clip even on failure, marked by loadFailed, while
 * the validators return false and collect messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/WavCodec.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AudioClipLoadTest : public ::testing::Test {
protected:
    // The old directory has to be read before it is replaced, or TearDown would have nothing to go
    // back to.
    void SetUp() override {
        previousDirectory = AudioClip::directory();
        AudioClip::SetDirectory(dir.string());
    }
    // A clip left in the cache could answer a later test's Load of the same name with sound from
    // this test's folder.
    void TearDown() override {
        AudioClip::UnloadAll();
        AudioClip::SetDirectory(previousDirectory);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before its path is used. Binary mode keeps the bytes as given on every
    // platform.
    std::string Write(const std::string& file, const std::string& text) {
        std::ofstream((dir / file).string(), std::ios::binary) << text;
        return (dir / file).string();
    }
    kbtest::ScratchDir scratch_{"kb_audio"};
    // Members are initialized in the order they are declared, so scratch_ must stay above dir.
    const fs::path dir = scratch_.path();
    std::string previousDirectory;
};

TEST_F(AudioClipLoadTest, BadRecipesAreReportedWithFileAndPlace) {
    struct Case {
        const char* text;
        const char* where;  // the JSON pointer the first error names
    };
    // In the entry with the trailing comma, that comma is column 47 and the closing brace, where
    // parsing fails, is column 49, counting from 1. The layer with start 0.3 lies past the end of
    // its 0.2 s sound.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine"}]})", "/duration: missing"},
        {R"({"duration": 0.2, "layers": [{"wave": "sqare"}]})", "/layers/0/wave: expected one of"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "envelope": {"atack": 0.1}}]})",
         "/layers/0/envelope/atack: unknown member"},
        {R"({"duration": 0.2, "layers": []})", "/layers: expected an array of 1 to 32 layers, found []"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "frequency": -5}]})",
         "/layers/0/frequency: expected a number in [1, 48000], found -5"},
        {R"({"duration": 300, "layers": [{"wave": "sine"}]})", "/duration: expected a number in"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "start": 0.3}]})",
         "/layers/0/start: starts at or after the end"},
        {R"({"duration": 0.2, "layers": [{"wave": "noise", "filter": {"type": "notch", "cutoff": 100}}]})",
         "/layers/0/filter/type"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "frequency": {"start": 100}}]})",
         "/layers/0/frequency/end: missing"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine"}], })", "bad.json: line 1, column 49: expected valid JSON"},
        {R"([1, 2])", "bad.json: expected an object, found [1,2]"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, so the validator has to read it anew on every call.
        std::string path = Write("bad.json", c.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(ValidateSoundRecipe(path, errors)) << c.text;
        // Fatal, because errors[0] is read next.
        ASSERT_FALSE(errors.empty()) << c.text;
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(errors[0].rfind(path + ": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
    }

    std::vector<std::string> errors;
    // A comment member is allowed, although other unknown members are errors.
    std::string good = Write("good.json", R"({"duration": 0.2, "comment": "ok", "layers": [{"wave": "sine"}]})");
    EXPECT_TRUE(ValidateSoundRecipe(good, errors));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioClipLoadTest, BrokenOrMissingSoundLogsOneLineAndGivesASilentClip) {
    // Three problems: a duration that is text, an unknown wave and an unknown member. The first is
    // spelled out and the other two are only counted.
    Write("broken.json", R"({"duration": "long", "layers": [{"wave": "hum"}], "extra": 1})");
    kbtest::LogCapture log;
    const AudioClip* broken = AudioClip::Load("broken");
    ASSERT_EQ(log.lines().size(), 1u) << "one line however many problems the file has";
    EXPECT_NE(log.errors()[0].find("broken.json"), std::string::npos);
    EXPECT_NE(log.errors()[0].find("(and 2 more problems)"), std::string::npos) << log.errors()[0];
    EXPECT_TRUE(broken->IsEmpty());
    EXPECT_TRUE(broken->loadFailed());
    EXPECT_EQ(broken->name(), "broken");
    EXPECT_EQ(AudioClip::Load("broken"), broken) << "cached: reported once, not on every use";

    const AudioClip* missing = AudioClip::Load("nothing_here");
    // Two errors in all also shows that the second Load of "broken" logged nothing.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[1].find("nothing_here.json: expected an existing file, found none"), std::string::npos) << log.errors()[1];
    EXPECT_TRUE(missing->IsEmpty());

    // The twelve-byte header is well formed, but "junk" is four bytes and a chunk header needs
    // eight, so no format chunk can be found.
    std::string garbage = Write("noise.wav", "RIFF....WAVEjunk");
    EXPECT_TRUE(AudioClip::Load("noise")->loadFailed()) << "a .wav is found when there is no recipe";
    ASSERT_EQ(log.errors().size(), 3u);
    EXPECT_EQ(log.errors()[2], garbage + ": no format chunk");
    std::vector<std::string> errors;
    EXPECT_FALSE(ValidateWavFile(garbage, errors));
    EXPECT_EQ(errors, (std::vector<std::string>{garbage + ": no format chunk"}));
}

TEST_F(AudioClipLoadTest, RecipeRendersOnFirstUseAndWavIsFoundByName) {
    Write("blip.json", R"({"duration": 0.1, "sampleRate": 22050, "layers": [{"wave": "square", "frequency": 600}]})");
    const AudioClip* blip = AudioClip::Load("blip");
    // 0.1 s × 22050 Hz = 2205 frames; with one channel the sample count is the same.
    EXPECT_EQ(blip->frameCount(), 2205);
    EXPECT_FLOAT_EQ(blip->duration(), 0.1f);
    EXPECT_EQ(blip->samples().size(), 2205u);
    EXPECT_FALSE(blip->loadFailed());

    // Six interleaved values over two channels make three frames.
    std::vector<float> stereo = {0.5f, -0.5f, 0.25f, -0.25f, 0, 0};
    std::vector<uint8_t> bytes = EncodeWav(8000, 2, stereo);
    std::ofstream((dir / "boom.wav").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    const AudioClip* boom = AudioClip::Load("boom");
    EXPECT_EQ(boom->channels(), 2);
    EXPECT_EQ(boom->sampleRate(), 8000);
    EXPECT_EQ(boom->frameCount(), 3);
    // The name may also carry its extension.
    EXPECT_EQ(AudioClip::Load("boom.wav")->frameCount(), 3);
}

}  // namespace
