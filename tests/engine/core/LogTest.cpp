/*
 * Checks how log text is turned into terminal colours, handed to a listener, cut to length and
 * filtered by level, and that the random generator repeats itself for a given seed. Listener,
 * quiet flag and lowest level are set through static calls and not on an object, so a log test
 * that changes them puts them back at its end. The captured lines are compared only after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(LogTest, MarkupBecomesAnsiAndNestedColoursRestore) {
    EXPECT_EQ(Log::ToAnsi("plain"), "plain");
    EXPECT_EQ(Log::ToAnsi("<color=red>destroy: X</color>"), "\x1b[31mdestroy: X\x1b[0m");
    // Closing the inner tag writes the full reset, which drops the green along with the bold, so
    // 32 has to be written again before the c.
    EXPECT_EQ(Log::ToAnsi("<color=green>a<b>b</b>c</color>"), "\x1b[32ma\x1b[1mb\x1b[0m\x1b[32mc\x1b[0m");
    // The reset is added even without a closing tag, so the colour does not run on into later
    // output.
    EXPECT_EQ(Log::ToAnsi("<color=yellow>unclosed"), "\x1b[33munclosed\x1b[0m");
}

TEST(LogTest, ListenerHearsTheExactTextAndSecretsAreMasked) {
    std::vector<std::string> lines;
    // The listener holds lines by reference and has to be removed before the vector goes out of
    // scope. The view is copied into a string of its own.
    Log::SetListener([&](Log::Level, std::string_view t) { lines.emplace_back(t); });
    Log::SetQuiet(true);
    Log::Error("<color=red>Event Manager is missing.</color>");
    Log::SetQuiet(false);
    Log::SetListener(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "<color=red>Event Manager is missing.</color>");
    EXPECT_EQ(MaskSecret("abcdef123"), "abcd...");
}

TEST(LogTest, FormattedLinesAreWrittenWholeOrCutAtTheBuffer) {
    std::vector<std::string> lines;
    Log::SetListener([&](Log::Level, std::string_view t) { lines.emplace_back(t); });
    Log::SetQuiet(true);
    Log::Infof("Bullet hit %s", "Enemy_2");
    Log::Infof("%s", std::string(2000, 'x').c_str());
    Log::SetQuiet(false);
    Log::SetListener(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Bullet hit Enemy_2");
    // Of 2000 characters 511 arrive, as with a 512-byte buffer whose last byte is the terminating
    // null.
    EXPECT_EQ(lines[1], std::string(511, 'x'));
}

TEST(LogTest, LinesBelowTheLowestLevelAreDroppedBeforeTheListener) {
    std::vector<std::string> lines;
    Log::SetListener([&](Log::Level, std::string_view t) { lines.emplace_back(t); });
    Log::SetQuiet(true);
    ASSERT_EQ(Log::lowestLevel(), Log::Level::Info) << "the default";
    Log::Debug("Clear!");
    Log::Debugf("Bullet hit %s", "Enemy_1");
    Log::Info("shown");
    // The level is read at each call: one expected line comes from each of the three settings,
    // Info, Debug and Error.
    Log::SetLowestLevel(Log::Level::Debug);
    Log::Debugf("Bullet hit %s", "Enemy_2");
    Log::SetLowestLevel(Log::Level::Error);
    Log::Warning("hidden");
    Log::Error("an error");
    Log::SetLowestLevel(Log::Level::Info);
    Log::SetQuiet(false);
    Log::SetListener(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"shown", "Bullet hit Enemy_2", "an error"}));
    Log::Level parsed = Log::Level::Info;
    EXPECT_TRUE(Log::ParseLevel("debug", parsed));
    EXPECT_EQ(parsed, Log::Level::Debug);
    // Level names are matched with their case.
    EXPECT_FALSE(Log::ParseLevel("DEBUG", parsed));
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random::Seed(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::NextUInt());
    Random::Seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::NextUInt(), first[size_t(i)]);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-3, 4);
        // The int range leaves out its upper bound, so this gives -3 to 3; the float range below
        // may reach its own.
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        float f = Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
    // An empty range answers its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
