/*
 * Turns single tries into statistics per level once, in the constructor, and derives the table,
 * the rule check and the chart from them on request. The constructor sorts the runs so that one
 * pass can group them, which also leaves the normal levels ahead of the challenges in one vector.
 * The Markdown and the chart take their verdicts from the same rule check; the chart reads the
 * level names back out of its message lines, so the text before the colon there must stay exactly
 * what Name returns.
 */
#include "game/balance/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

namespace {

// Rounds to the given number of decimals. The buffer holds 31 characters and longer text is cut,
// which is ample for the rates, times and coordinates formatted here.
std::string Fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The chart's frame, in SVG user units.
constexpr double kWidth = 1200, kHeight = 420;
// These margins leave a plot of 1120 by 330 units: 1200 - 60 - 20 wide and 420 - 40 - 50 high.
constexpr double kLeft = 60, kRight = 20, kTop = 40, kBottom = 50;
constexpr double kChallengeGap = 2;  // empty columns between the campaign and the challenges

}  // namespace

BalanceReport::BalanceReport(std::vector<LevelRun> runs, int levelsPerWorld) : levelsPerWorld_(levelsPerWorld) {
    // The grouping below compares each run with the last group only, so runs of one level must be
    // adjacent. False sorts before true, which puts the normal levels first; Svg relies on that to
    // index the challenges.
    std::sort(runs.begin(), runs.end(), [](const LevelRun& a, const LevelRun& b) {
        return std::pair(a.challenge, a.level) < std::pair(b.challenge, b.level);
    });
    // Counts distinct seeds over all the runs, not the tries of one level.
    std::set<uint64_t> seeds;
    for (const LevelRun& run : runs) {
        seeds.insert(run.seed);
        if (levels_.empty() || levels_.back().challenge != run.challenge || levels_.back().level != run.level) {
            levels_.push_back({});
            levels_.back().challenge = run.challenge;
            levels_.back().level = run.level;
        }
        LevelStats& s = levels_.back();
        ++s.tries;
        s.magazine = std::max(s.magazine, run.magazine);
        if (run.finished && run.won) {
            // Running means over the wins.
            ++s.wins;
            // The win count is raised first, so the divisor is at least 1. Wins with 4, 6 and 5
            // shots move the mean to 4, then 4 + 2/2 = 5, then 5 + 0/3 = 5.
            s.meanShots += (run.shots - s.meanShots) / s.wins;
            s.meanSeconds += (run.seconds - s.meanSeconds) / s.wins;
        } else {
            // A loss with no death is the bot restarting a level that went two minutes without a kill.
            ++s.losses[!run.finished ? kNoResult : run.cause.empty() ? kGivenUp : run.cause];
        }
    }
    seeds_ = int(seeds.size());
}

std::string BalanceReport::Name(const LevelStats& s) {
    return (s.challenge ? "challenge " : "level ") + std::to_string(s.level);
}

// The pointers lead into levels_, which is filled only in the constructor, so they hold as long as
// this report does. Positions in the result equal positions in levels_, since the normal levels
// come first.
std::vector<const BalanceReport::LevelStats*> BalanceReport::Normal() const {
    std::vector<const LevelStats*> out;
    for (const LevelStats& s : levels_)
        if (!s.challenge) out.push_back(&s);
    return out;
}

// A level can give several lines: one in the first world with no wins may break all three rules at
// once. The dip and first-world rules look at normal levels only, the last rule at challenges as
// well.
std::vector<std::string> BalanceReport::RuleBreaks() const {
    std::vector<std::string> out;
    std::vector<const LevelStats*> normal = Normal();
    for (size_t i = 0; i < normal.size(); ++i) {
        const LevelStats& s = *normal[i];
        double rate = s.Rate();
        // Neighbours in the level order; the ends of the campaign have one.
        std::vector<double> around;
        // A neighbour counts only when its number is adjacent, so a level absent from the runs is
        // not bridged by the next one present.
        if (i > 0 && normal[i - 1]->level == s.level - 1) around.push_back(normal[i - 1]->Rate());
        if (i + 1 < normal.size() && normal[i + 1]->level == s.level + 1) around.push_back(normal[i + 1]->Rate());
        // The level must lie below every neighbour it has by strictly more than the limit. A rate
        // of 60 between 90 and 86 is a dip (60 < 65 and 60 < 61); between 90 and 85 it is not, as
        // 60 < 60 fails. Without the empty check, all_of would report a lone level as a dip.
        bool dip = !around.empty() && std::all_of(around.begin(), around.end(), [&](double n) {
            return rate < n - kMaxDipBelowNeighbours;
        });
        if (dip) out.push_back(Name(s) + ": " + Fixed(rate, 0) + " % is more than " + Fixed(kMaxDipBelowNeighbours, 0) +
                               " points below its neighbours");
        // Levels count from 0, so with 15 levels per world the first world is 0 to 14.
        if (s.level < levelsPerWorld_ && rate < kFirstWorldMinRate)
            out.push_back(Name(s) + ": " + Fixed(rate, 0) + " % in world 1, below " + Fixed(kFirstWorldMinRate, 0) + " %");
    }
    for (const LevelStats& s : levels_)
        if (s.tries && s.wins == 0) out.push_back(Name(s) + ": never won at the first try");
    return out;
}

std::string BalanceReport::Markdown(const std::string& chartFile) const {
    std::string md;
    md += "Each level is played from a fresh save by the autoplay bot, once per seed (" + std::to_string(seeds_) +
          " seeds); each play is a first try. Shots and time are means over the won tries; the magazine is the "
          "gun's (challenges count no bullets). Losses are by cause: shot (an enemy's bullet), stab (a knife), saw, "
          "blast (a barrel), given up (two minutes without a kill: the bot restarts the level from the pause menu, as "
          "a stuck player would), or no result (neither won nor lost in the time allowed; the game has no death "
          "by falling, so a body stranded below the enemies ends this way).\n\n";
    md += "![First-try win rate across the campaign](" + chartFile + ")\n\n";
    md += "| Level | World | First-try wins | Win rate | Shots / magazine | Seconds to win | Losses by cause |\n";
    md += "|---|---|---|---|---|---|---|\n";
    for (const LevelStats& s : levels_) {
        std::string losses;
        // The map is ordered by cause, so the causes are listed alphabetically, whatever order the
        // losses came in.
        for (const auto& [cause, count] : s.losses) losses += (losses.empty() ? "" : ", ") + cause + " " + std::to_string(count);
        // With 15 levels per world, level 14 gives 14 / 15 + 1 = 1 and level 15 gives 2. The lower
        // bound of 1 avoids dividing by zero.
        std::string world = s.challenge ? "challenge" : std::to_string(s.level / std::max(1, levelsPerWorld_) + 1);
        // The means are still zero when nothing was won, so a dash stands in their place here and
        // in the seconds column.
        std::string shots = s.wins ? Fixed(s.meanShots, 1) + " / " + (s.challenge ? "unlimited" : std::to_string(s.magazine)) : "-";
        md += "| " + Name(s) + " | " + world + " | " + std::to_string(s.wins) + "/" + std::to_string(s.tries) + " | " +
              Fixed(s.Rate(), 0) + " % | " + shots + " | " + (s.wins ? Fixed(s.meanSeconds, 1) : "-") + " | " +
              (losses.empty() ? "-" : losses) + " |\n";
    }
    std::vector<std::string> breaks = RuleBreaks();
    md += "\n### Rules of the curve\n\nNo level more than " + Fixed(kMaxDipBelowNeighbours, 0) +
          " points below both neighbours, none in world 1 below " + Fixed(kFirstWorldMinRate, 0) +
          " %, none at 0 %.\n\n";
    if (breaks.empty()) md += "Every level keeps the rules.\n";
    for (const std::string& b : breaks) md += "- " + b + "\n";
    return md;
}

std::string BalanceReport::Svg() const {
    std::vector<const LevelStats*> normal = Normal();
    size_t challenges = levels_.size() - normal.size();
    // The gap is added only when there are challenges. With 30 normal levels and 5 challenges
    // there are 37 columns: 0 to 29, two empty ones, then 32 to 36.
    double columns = double(normal.size()) + (challenges ? kChallengeGap + double(challenges) : 0);
    double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // The first column falls on the left edge of the plot and the last on the right edge. A single
    // column is centred, which also avoids dividing by zero.
    auto x = [&](double column) { return kLeft + (columns > 1 ? column / (columns - 1) : 0.5) * plotW; };
    // SVG's y axis points down, so the rate is flipped: 100 % lies at 40, 80 % at 40 + 0.2 * 330 =
    // 106, and 0 % at 370.
    auto y = [&](double rate) { return kTop + (1 - rate / 100) * plotH; };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(kWidth, 0) + "\" height=\"" +
                      Fixed(kHeight, 0) + "\" viewBox=\"0 0 " + Fixed(kWidth, 0) + " " + Fixed(kHeight, 0) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"" + Fixed(kLeft, 0) + "\" y=\"24\" font-size=\"16\" fill=\"#222222\">First-try win rate of the bot per level</text>\n";
    for (int rate = 0; rate <= 100; rate += 20) {
        svg += "<line x1=\"" + Fixed(kLeft, 1) + "\" y1=\"" + Fixed(y(rate), 1) + "\" x2=\"" + Fixed(kWidth - kRight, 1) +
               "\" y2=\"" + Fixed(y(rate), 1) + "\" stroke=\"#dddddd\"/>\n";
        svg += "<text x=\"" + Fixed(kLeft - 8, 1) + "\" y=\"" + Fixed(y(rate) + 4, 1) + "\" text-anchor=\"end\" fill=\"#444444\">" +
               std::to_string(rate) + " %</text>\n";
    }
    // The floor line stops half a column past the last level of world 1: with 15 levels per world
    // it ends at 14.5, between columns 14 and 15. With fewer levels played it ends after the last
    // of those.
    svg += "<line x1=\"" + Fixed(kLeft, 1) + "\" y1=\"" + Fixed(y(kFirstWorldMinRate), 1) + "\" x2=\"" +
           Fixed(x(std::min<double>(levelsPerWorld_, double(normal.size())) - 0.5), 1) + "\" y2=\"" +
           Fixed(y(kFirstWorldMinRate), 1) + "\" stroke=\"#e08a00\" stroke-dasharray=\"6 4\"/>\n";
    // The line stands at the level's column, while the label comes from its number. Level 0 also
    // passes the test, so world 1 gets its mark.
    for (size_t i = 0; i < normal.size(); ++i)
        if (levelsPerWorld_ > 0 && normal[i]->level % levelsPerWorld_ == 0) {
            svg += "<line x1=\"" + Fixed(x(double(i)), 1) + "\" y1=\"" + Fixed(kTop, 1) + "\" x2=\"" + Fixed(x(double(i)), 1) +
                   "\" y2=\"" + Fixed(kTop + plotH, 1) + "\" stroke=\"#bbbbbb\" stroke-dasharray=\"2 3\"/>\n";
            svg += "<text x=\"" + Fixed(x(double(i)) + 4, 1) + "\" y=\"" + Fixed(kTop + 12, 1) + "\" fill=\"#666666\">world " +
                   std::to_string(normal[i]->level / levelsPerWorld_ + 1) + "</text>\n";
        }
    // Keeps the part of each message before the colon, for example "level 12", to match against
    // Name below. The set merges several breaks of one level.
    std::set<std::string> breaking;
    for (const std::string& b : RuleBreaks()) breaking.insert(b.substr(0, b.find(':')));
    // Draws one series into svg. The index into levels_ and the chart column are separate because
    // the gap shifts the challenges: with 30 normal levels they start at index 30 but column 32.
    auto polyline = [&](size_t from, size_t count, double firstColumn, const char* colour) {
        std::string points;
        for (size_t i = 0; i < count; ++i)
            points += Fixed(x(firstColumn + double(i)), 1) + "," + Fixed(y(levels_[from + i].Rate()), 1) + " ";
        svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
        // The points follow their line in the output because SVG paints later elements on top.
        for (size_t i = 0; i < count; ++i) {
            const LevelStats& s = levels_[from + i];
            bool breaks = breaking.count(Name(s)) > 0;
            svg += "<circle cx=\"" + Fixed(x(firstColumn + double(i)), 1) + "\" cy=\"" + Fixed(y(s.Rate()), 1) + "\" r=\"" +
                   (breaks ? "5" : "3") + "\" fill=\"" + (breaks ? "#d62728" : colour) + "\"><title>" + Name(s) + ": " +
                   Fixed(s.Rate(), 0) + " %</title></circle>\n";
            if (s.level % 5 == 0)
                svg += "<text x=\"" + Fixed(x(firstColumn + double(i)), 1) + "\" y=\"" + Fixed(kTop + plotH + 16, 1) +
                       "\" text-anchor=\"middle\" fill=\"#444444\">" + (s.challenge ? "c" : "") + std::to_string(s.level) + "</text>\n";
            // A breaking level gets its number in red above the point, in addition to the axis
            // label that every fifth level has.
            if (breaks)
                svg += "<text x=\"" + Fixed(x(firstColumn + double(i)), 1) + "\" y=\"" + Fixed(y(s.Rate()) - 9, 1) +
                       "\" text-anchor=\"middle\" fill=\"#d62728\">" + (s.challenge ? "c" : "") + std::to_string(s.level) + "</text>\n";
        }
    };
    // Seconds to win on a scale of their own (right), as a thin line under the win rate.
    double slowest = 0;
    for (const LevelStats& s : levels_) slowest = std::max(slowest, s.meanSeconds);
    // Stays zero when no level was won; skipping the block then avoids dividing by it.
    if (slowest > 0) {
        auto ySeconds = [&](double seconds) { return kTop + (1 - seconds / slowest) * plotH; };
        auto timeLine = [&](size_t from, size_t count, double firstColumn) {
            std::string points;
            // A level without wins has no time, so it is left out and the line runs straight
            // between its neighbours instead of dropping to zero.
            for (size_t i = 0; i < count; ++i)
                if (levels_[from + i].wins)
                    points += Fixed(x(firstColumn + double(i)), 1) + "," + Fixed(ySeconds(levels_[from + i].meanSeconds), 1) + " ";
            svg += "<polyline fill=\"none\" stroke=\"#ff7f0e\" stroke-width=\"1\" stroke-opacity=\"0.7\" points=\"" + points +
                   "\"/>\n";
        };
        timeLine(0, normal.size(), 0);
        if (challenges) timeLine(normal.size(), challenges, double(normal.size()) + kChallengeGap);
        svg += "<text x=\"" + Fixed(kWidth - kRight, 1) + "\" y=\"" + Fixed(kTop - 6, 1) +
               "\" text-anchor=\"end\" fill=\"#ff7f0e\">seconds to win (orange), top = " + Fixed(slowest, 0) + " s</text>\n";
    }
    // Drawn after the time line so that the win rates lie over it.
    polyline(0, normal.size(), 0, "#1f77b4");
    if (challenges) polyline(normal.size(), challenges, double(normal.size()) + kChallengeGap, "#2ca02c");
    svg += "<text x=\"" + Fixed(kLeft, 0) + "\" y=\"" + Fixed(kHeight - 10, 0) +
           "\" fill=\"#444444\">levels in order (blue), then challenges (green); red: breaks a rule of the curve; "
           "dashed: world 1's floor</text>\n";
    svg += "</svg>\n";
    return svg;
}
