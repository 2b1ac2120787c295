// BalanceReport: the first tries of the bot at each level, summed up per level (win rate,
// shots against the magazine, time to win, deaths by cause), the curve's rules checked over
// the campaign, written as a Markdown table and drawn as an SVG chart.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/balance/LevelRun.h"

class BalanceReport {
public:
    // The curve's rules.
    static constexpr double kMaxDipBelowNeighbours = 25;  // points
    static constexpr double kFirstWorldMinRate = 80;      // percent
    static constexpr const char* kNoResult = "no result";  // a try that neither won nor died in time
    static constexpr const char* kGivenUp = "given up";    // lost with no death: the bot restarted it

    struct LevelStats {
        bool challenge = false;
        int level = 0;
        int tries = 0;
        int wins = 0;
        double meanShots = 0;    // over the won tries
        double meanSeconds = 0;  // over the won tries
        int magazine = 0;
        std::map<std::string, int> losses;  // by cause, kNoResult included
        double Rate() const { return tries ? 100.0 * wins / tries : 0; }
    };

    BalanceReport(std::vector<LevelRun> runs, int levelsPerWorld);

    // Normal levels in level order, then challenges in index order.
    const std::vector<LevelStats>& levels() const { return levels_; }
    // One line per level that breaks a rule of the curve, saying which.
    std::vector<std::string> RuleBreaks() const;
    // The report's body in Markdown; `chartFile` is the chart's file name, linked from it.
    std::string Markdown(const std::string& chartFile) const;
    std::string Svg() const;

private:
    static std::string Name(const LevelStats& s);
    std::vector<const LevelStats*> Normal() const;

    std::vector<LevelStats> levels_;
    int levelsPerWorld_;
    int seeds_ = 0;
};
