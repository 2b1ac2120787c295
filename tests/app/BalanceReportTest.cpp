// `--balance-report` on two small levels and two seeds: the tries really play (in child
// processes, from fresh saves), and the written report and chart hold what they did.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/lib/BalanceReportRun.h"
#include "tests/game/autoplay/BotRun.h"
#include "tests/support/ScratchDir.h"

namespace {

using kickback::BalanceReportRun;

// Plans tries for two levels and two seeds, plays them and writes the report, then rebuilds the
// expected table rows and chart titles from the returned runs, so the text is checked against what
// happened and not against fixed figures. The first loop compares the runs with the tries, the
// last one sums them by level. A file that cannot be opened reads as empty text, which stops the
// test at the check on the report.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

TEST(BalanceReportRunTest, TheReportAndChartHoldWhatTheTriesDid) {
    // Levels 0 and 1 are the tutorials; 2 is BotOpen (the enemy in plain sight), 3 BotWall.
    bottest::LevelDataRoot root({"levels/bot/BotOpen", "levels/bot/BotOpen", "levels/bot/BotOpen", "levels/bot/BotWall"},
                                {{"levels/bot/BotOpen.json", bottest::OpenLevel()},
                                 {"levels/bot/BotWall.json", bottest::WallLevel()}});
    // Levels 2 and 3 with two seeds each make 2 x 2 = 4 tries.
    std::vector<BalanceReportRun::Try> tries = BalanceReportRun::Tries(root.path(), 2, 2, 3);
    ASSERT_EQ(tries.size(), 4u) << "two levels, two seeds, no challenges for a range";

    std::vector<LevelRun> runs = BalanceReportRun::Play(root.path(), tries, 2);
    ASSERT_EQ(runs.size(), tries.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        // Runs must come back in the order of the tries, whichever child process ends first,
        // because index i pairs the two lists.
        EXPECT_EQ(runs[i].level, tries[i].level);
        EXPECT_EQ(runs[i].seed, tries[i].seed);
        EXPECT_NE(runs[i].cause, "crash") << "level " << runs[i].level << " seed " << runs[i].seed;
        EXPECT_EQ(runs[i].magazine, 3) << "a fresh save holds the starting gun";
        if (runs[i].level == 2) {
            EXPECT_TRUE(runs[i].finished && runs[i].won) << "the open level is won at the first try";
            EXPECT_GE(runs[i].shots, 1);
            EXPECT_GT(runs[i].seconds, 0);
        }
    }

    kbtest::ScratchDir out("kb_balance");
    std::filesystem::path file = out.path() / "balance.md";
    ASSERT_TRUE(BalanceReportRun::Write(root.path(), runs, file));
    std::string md = ReadText(file), svg = ReadText(out.path() / "balance.svg");
    ASSERT_FALSE(md.empty());
    EXPECT_NE(md.find("](balance.svg)"), std::string::npos) << "the report links its chart";
    for (int level : {2, 3}) {
        int tried = 0, wins = 0, shots = 0;
        double seconds = 0;
        for (const LevelRun& r : runs)
            if (r.level == level) {
                ++tried;
                if (r.finished && r.won) {
                    ++wins;
                    shots += r.shots;
                    seconds += r.seconds;
                }
            }
        double rate = 100.0 * wins / tried;
        std::string row = "| level " + std::to_string(level) + " | 1 | " + std::to_string(wins) + "/2 | " + Fixed(rate, 0) + " % | ";
        // Averages are taken over won tries, and with no win there is nothing to divide by, so the
        // expected text ends at the rate. Two wins with 3 shots in all give "1.5 / 3", the 3 being
        // the magazine checked above.
        if (wins) row += Fixed(double(shots) / wins, 1) + " / 3 | " + Fixed(seconds / wins, 1) + " |";
        EXPECT_NE(md.find(row), std::string::npos) << "missing row: " << row << "\n" << md;
        EXPECT_NE(svg.find("<title>level " + std::to_string(level) + ": " + Fixed(rate, 0) + " %</title>"), std::string::npos)
            << svg;
    }
    EXPECT_EQ(md.find("challenge 0"), std::string::npos);
    EXPECT_NE(md.find("## Economy pace"), std::string::npos);
    // The closing svg tag is 6 characters long, so starting 7 from the end leaves exactly one
    // character after it.
    EXPECT_EQ(svg.rfind("</svg>"), svg.size() - 7);
}

}  // namespace
