/*
 * Checks how DataDir chooses its directory from the environment or an override, and that the
 * chosen one exists once Path has been asked for. ScopedEnv points the variables into a scratch
 * directory and puts them back as each scope ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/DataDir.h"
#include "tests/support/ScratchDir.h"

using engine::DataDir;

namespace {

// Sets an environment variable for the scope of a test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the text getenv returns may change once setenv or
        // unsetenv runs. A variable that was not set leaves old_ without a value, which tells the
        // destructor to unset it again.
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DataDirTest : public ::testing::Test {
protected:
    void TearDown() override {
        DataDir::Set(root / "unused");  // never leave the default (the real home) selected
    }
    kbtest::ScratchDir scratch_{"kb-datadir"};
    // Must stay below scratch_: members initialise in declaration order, and root takes its path
    // from it.
    const std::filesystem::path root = scratch_.path();
};

TEST_F(DataDirTest, DefaultFollowsXdgThenHome) {
    ScopedEnv home("HOME", (root / "home").c_str());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
        EXPECT_EQ(DataDir::Default(), root / "xdg" / "kickback");
    }
    for (const char* ignored : {"", "relative/path"}) {
        // A relative path here is passed over, which leaves root/home/.local/share/kickback.
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DataDir::Default(), root / "home" / ".local" / "share" / "kickback") << "XDG_DATA_HOME=" << ignored;
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataDir::Default(), root / "home" / ".local" / "share" / "kickback");
}

TEST_F(DataDirTest, PathIsTheOverrideOrTheDefaultAndIsCreatedWithParents) {
    DataDir::Set(root / "a" / "b" / "c");
    EXPECT_EQ(DataDir::Path(), root / "a" / "b" / "c");
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b" / "c"));

    ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg" / "deep").c_str());
    // An empty path drops the override set above, so Path goes back to the default.
    DataDir::Set({});
    EXPECT_EQ(DataDir::Path(), root / "xdg" / "deep" / "kickback");
    EXPECT_TRUE(std::filesystem::is_directory(root / "xdg" / "deep" / "kickback"));
}

}  // namespace
