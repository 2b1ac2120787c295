// The busiest level the game ships, by a rule that can be counted: the most enemies once built,
// a tie going to the level with the most objects. Both of the game's level lists (normal and
// challenge, as the game scene wires them) are searched. The benches that play and draw a
// shipped level use this one.
#pragma once

#include <string>

#include "tests/support/GameFixture.h"

namespace bench {

struct BusiestLevel {
    bool found = false;
    bool challenge = false;  // from the challenge list
    int index = 0;           // position in its list
    std::string path;        // its template
    int enemies = 0;
    int objects = 0;
};

// Looks in a game of its own, so the caller's game starts fresh.
BusiestLevel FindBusiestLevel();

// Starts `game`'s game scene at the level, through the game's own level loading (a challenge is
// accepted as the challenge screen does), and taps the start hand. False when play did not begin.
bool StartPlaying(kbtest::HeadlessGame& game, const BusiestLevel& level);
// Whether the game is in play: the level runs and has not been won.
bool InPlay();

}  // namespace bench
