/*
 * Simulates a campaign twice, with and without coin videos, and writes both results side by side.
 * The constructor runs both simulations, so Markdown only formats stored results and reads the
 * rewards for its introduction. The simulation uses expected values, not random draws, so the same
 * settings, guns and win rates give the same report. Settings and guns are held by reference and
 * must outlive this object.
 */
#include "game/balance/EconomyPace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/Settings.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"

namespace {

constexpr int kDrawRange = 101;  // the wallet draws 0..100 inclusive
constexpr int kPaceStep = 5;     // levels per row of the coins table

std::vector<std::pair<int, int>> Table(const std::vector<KUI::CoinsManager::CoinsReward>& rewards) {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : rewards) out.emplace_back(r.value, r.probability);
    return out;
}

// True at the first level and at each full step after it: first 3 and every 5 give 3, 8, 13.
// Earlier levels never match, and a step of zero or less leaves only the first.
bool EveryNFrom(int level, int first, int every, bool countFirstStep) {
    if (level == first) return true;
    int past = level - first;
    return every > 0 && (countFirstStep ? past >= 1 : past > 0) && past % every == 0;
}

std::string GunName(const GunObject& gun) {
    // Keeps what follows the last slash. Without a slash, npos + 1 wraps to 0 and the whole path
    // is kept.
    std::string path = gun.path();
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

// Each prize owns the draws from the end of the previous one up to its running sum. For value 50
// with weight 30 and value 10 with weight 70, the first gets draws 0 to 30 (31 of 101) and the
// second 31 to 100 (70), giving (1550 + 700) / 101, about 22.3. Sums are cut at 100; draws above
// the last sum add nothing.
double EconomyPace::ExpectedDraw(const std::vector<std::pair<int, int>>& valueAndWeight) {
    std::vector<std::pair<int, int>> sorted = valueAndWeight;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    double expected = 0;
    int sum = 0, covered = -1;  // draws 0..covered already give a prize
    for (const auto& [value, weight] : sorted) {
        sum += weight;
        int upTo = std::min(sum, kDrawRange - 1);
        if (upTo > covered) {
            expected += double(value) * (upTo - covered) / kDrawRange;
            covered = upTo;
        }
    }
    return expected;
}

EconomyPace::EconomyPace(const Settings& settings, const GunSet& guns, int levels,
                         const std::map<int, double>& challengeWinRate)
    : settings_(settings), guns_(guns), levels_(levels), challengeWinRate_(challengeWinRate) {
    // Play reads the other members, so it runs here, after they are initialised.
    alone_ = Play(false);
    videos_ = Play(true);
}

EconomyPace::Player EconomyPace::Play(bool videos) const {
    Player p;
    const std::vector<GunObject*>& set = guns_.set;
    std::vector<bool> owned(set.size(), false);
    // The first gun is owned from the start and so never appears among the purchases.
    if (!owned.empty()) owned[0] = true;
    // The balance falls with purchases; earned only adds up the gains, which is what the pace
    // table shows.
    double balance = 0, earned = 0;
    const double chestCoins = ExpectedDraw(Table(settings_.SmallRewards)) + ExpectedDraw(Table(settings_.LargeRewards));
    const bool anyAverage = guns_.IsAnAvgAvailable();
    int challenge = 0;
    auto gain = [&](double coins) {
        balance += coins;
        earned += coins;
    };
    auto own = [&](size_t i, int level, bool prize) {
        owned[i] = true;
        p.guns.push_back({GunName(*set[i]), set[i]->Price, level, prize});
    };
    for (int level = 0; level < levels_; ++level) {
        // A prize level takes the place of a shop that falls on the same level. Once no Average
        // gun is left to win, it pays coins only.
        bool prizeLevel = anyAverage && EveryNFrom(level, settings_.firstLevelPrize, settings_.ShowPrizeEveryNLevels, true);
        if (prizeLevel) {
            gain(chestCoins);
            for (size_t i = 0; i < set.size(); ++i)
                if (!owned[i] && set[i] && set[i]->gunTier == Guns::GunTier::Average) {
                    own(i, level, true);
                    break;
                }
        } else if (settings_.ShowShopEveryNLevels > 0 && (level + 1) % settings_.ShowShopEveryNLevels == 0) {
            if (videos) gain(settings_.CoinsRewardButton);
            // The set's size stands for no gun found. On equal prices the earlier gun stays
            // chosen.
            size_t cheapest = set.size();
            for (size_t i = 0; i < set.size(); ++i)
                if (!owned[i] && set[i] && (cheapest == set.size() || set[i]->Price < set[cheapest]->Price)) cheapest = i;
            // At most one gun is bought per shop. The level's own coins are added further down, so
            // they can only be spent at a later shop.
            if (cheapest < set.size() && balance >= set[cheapest]->Price) {
                balance -= set[cheapest]->Price;
                own(cheapest, level, false);
            }
        }
        gain(double(settings_.CoinsRewardPerMatch) * (videos ? settings_.LevelCompleteMultiplier : 1));
        if (EveryNFrom(level, settings_.firstLevelChallenge, settings_.ShowChallengeEveryNLevels, false)) {
            // The index moves on with each offer. The reward is weighted by the win rate, so 100
            // coins at 0.6 add 60; such fractions are why the sums are doubles.
            auto rate = challengeWinRate_.find(challenge++);
            gain(settings_.CoinsChallengeReward * (rate == challengeWinRate_.end() ? 1.0 : rate->second));
        }
        p.coinsEarnedBy.push_back(int(std::lround(earned)));
    }
    // Guns never obtained are listed too, so both players' lists cover the same guns.
    for (size_t i = 0; i < set.size(); ++i)
        if (!owned[i] && set[i]) p.guns.push_back({GunName(*set[i]), set[i]->Price, -1, false});
    return p;
}

std::string EconomyPace::Markdown() const {
    auto levelText = [](const Purchase& g) {
        return g.level < 0 ? std::string("not in the campaign") : "after level " + std::to_string(g.level) + (g.prize ? " (prize chest)" : "");
    };
    std::string md = "Rewards from the tuning asset: " + std::to_string(settings_.CoinsRewardPerMatch) +
                     " coins a won level (x" + std::to_string(settings_.LevelCompleteMultiplier) + " with the video), " +
                     std::to_string(settings_.CoinsChallengeReward) + " a won challenge, " +
                     std::to_string(settings_.CoinsRewardButton) + " for the shop's coin video, prize chests worth " +
                     std::to_string(int(std::lround(ExpectedDraw(Table(settings_.SmallRewards))))) + " + " +
                     std::to_string(int(std::lround(ExpectedDraw(Table(settings_.LargeRewards))))) +
                     " coins on average; challenges counted at their measured first-try win rate. The shop opens after "
                     "every " + std::to_string(settings_.ShowShopEveryNLevels) + "th level.\n\n";
    md += "| Gun | Price | Coins alone | With videos |\n|---|---|---|---|\n";
    for (size_t i = 0; i < alone_.guns.size(); ++i) {
        const Purchase& a = alone_.guns[i];
        // Matched by name because the two players may get the guns in a different order.
        auto v = std::find_if(videos_.guns.begin(), videos_.guns.end(), [&](const Purchase& g) { return g.gun == a.gun; });
        md += "| " + a.gun + " | " + std::to_string(a.price) + " | " + levelText(a) + " | " +
              (v == videos_.guns.end() ? "-" : levelText(*v)) + " |\n";
    }
    md += "\n| By the end of level | Coins earned, coins alone | Coins earned, with videos |\n|---|---|---|\n";
    // Rows fall on levels 4, 9, 14 and so on, counted from 0. Both players have one entry per
    // level, so one index serves both.
    for (size_t l = kPaceStep - 1; l < alone_.coinsEarnedBy.size(); l += kPaceStep)
        md += "| " + std::to_string(l) + " | " + std::to_string(alone_.coinsEarnedBy[l]) + " | " +
              std::to_string(videos_.coinsEarnedBy[l]) + " |\n";
    return md;
}
