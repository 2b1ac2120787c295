// EconomyPace: the coins a player earns level by level against the prices of the gun
// catalogue, from the tuning asset's rewards and the order in which the game hands them out
// (gun shop or prize chests after a won level, then the level's coins, then a challenge
// offer). Two players: one who earns by coins alone and one who also watches every coin video
// (the multiply of each win, the free coins in each shop). Both open the prize chests (two
// coin draws, then an Average gun while one is locked), win the challenges at the measured
// rate, and buy the cheapest locked gun at the first shop where they can pay for it.
#pragma once

#include <map>
#include <string>
#include <vector>

class GunSet;
class Settings;

class EconomyPace {
public:
    struct Purchase {
        std::string gun;
        int price = 0;
        int level = -1;  // the level after which the gun is owned; -1: not within the campaign
        bool prize = false;
    };
    struct Player {
        std::vector<int> coinsEarnedBy;  // total coins earned by the end of each level
        std::vector<Purchase> guns;      // in the order they became the player's
    };

    // challengeWinRate: fraction won per challenge index (absent: always won).
    EconomyPace(const Settings& settings, const GunSet& guns, int levels, const std::map<int, double>& challengeWinRate);

    const Player& coinsAlone() const { return alone_; }
    const Player& withVideos() const { return videos_; }
    // The expected coins of one draw from a reward table, as the wallet draws (0..100 over the
    // running weights in ascending order).
    static double ExpectedDraw(const std::vector<std::pair<int, int>>& valueAndWeight);
    std::string Markdown() const;

private:
    Player Play(bool videos) const;

    const Settings& settings_;
    const GunSet& guns_;
    int levels_;
    std::map<int, double> challengeWinRate_;
    Player alone_, videos_;
};
