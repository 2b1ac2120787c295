// Every file of a run comes from the data directory it was given or found next to the program:
// a copy of data/ where one sprite is renamed (and its reference with it) and another removed
// shows where sprites, scenes and resources are read from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ScratchDir.h"
#include "tests/support/Shell.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRenamed = "sprites/kui/popup_green.svg";
constexpr const char* kOnlyInCopy = "sprites/kui/popup_green_of_the_copy.svg";
constexpr const char* kRemoved = "sprites/kui/popup_gray.svg";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the game's data that only a reader of the copy reads without fault, but for kRemoved.
void MakeTellingCopy(const fs::path& dir) {
    fs::create_directories(dir);
    fs::copy(KB_SOURCE_DATA_DIR, dir, fs::copy_options::recursive);
    fs::rename(dir / kRenamed, dir / kOnlyInCopy);
    fs::remove(dir / kRemoved);
    int references = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::string text = ReadText(entry.path());
        bool changed = false;
        for (size_t at = text.find(kRenamed); at != std::string::npos; at = text.find(kRenamed, at)) {
            text.replace(at, std::string(kRenamed).size(), kOnlyInCopy);
            changed = true;
            ++references;
        }
        if (changed) std::ofstream(entry.path()) << text;
    }
    ASSERT_GT(references, 0);
}

TEST(DataLocationTest, TheGameReadsEveryFileFromItsDataDirectory) {
    kbtest::ScratchDir scratch("kickback-data-location");
    const fs::path& root = scratch.path();
    // As installed: <prefix>/bin/kickback and <prefix>/share/kickback, no --data given; and the
    // built program with --data naming a copy.
    fs::create_directories(root / "prefix" / "bin");
    fs::copy_file(KB_KICKBACK_BINARY, root / "prefix" / "bin" / "kickback");
    MakeTellingCopy(root / "prefix" / "share" / "kickback");
    MakeTellingCopy(root / "copy");
    struct Case {
        const char* what;
        std::string command;
    };
    const std::string common = " --headless --frames 300 --seed 3 --region other --data-dir ";
    const Case cases[] = {
        {"installed", (root / "prefix" / "bin" / "kickback").string() + common + (root / "save1").string()},
        {"--data", std::string(KB_KICKBACK_BINARY) + " --data " + (root / "copy").string() + common +
                       (root / "save2").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Started from another directory: nothing is found relative to the working directory.
        kbtest::ShellResult r = kbtest::RunShell("cd / && " + c.command + " 2>&1");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("PoolManager initialized"), std::string::npos) << "the game scene was reached";
        EXPECT_EQ(r.out.find("popup_green"), std::string::npos) << "the renamed sprite is read from the copy\n" << r.out;
        EXPECT_NE(r.out.find(std::string(kRemoved) + ": cannot read the file"), std::string::npos)
            << "the sprite missing from the copy is missed\n"
            << r.out;
    }
}

TEST(DataLocationTest, WithoutDataBesideItTheProgramSaysWhereItLooked) {
    kbtest::ScratchDir scratch("kickback-no-data");
    fs::path program = scratch.path() / "bin" / "kickback";
    fs::create_directories(program.parent_path());
    fs::copy_file(KB_KICKBACK_BINARY, program);
    kbtest::ShellResult r = kbtest::RunShell(program.string() + " --headless --frames 1 2>&1");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find((scratch.path() / "share" / "kickback").string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--data DIR"), std::string::npos) << r.out;
}

}  // namespace
