// DeathCauseWatch: names what killed the player, from the game's own "PlayerDied" event and
// the state of the world at that moment: "blast" (an explosion raises the event before the
// body is dead), "saw" (the saw the body touched bleeds), "stab" (a mortal knife at the body)
// or "shot" (any other death: an enemy projectile). The game has no death by falling.
#pragma once

#include <string>

class DeathCauseWatch {
public:
    static constexpr float kKnifeReach = 2.0f;  // a mortal knife this near the body stabbed it

    DeathCauseWatch();
    ~DeathCauseWatch();
    DeathCauseWatch(const DeathCauseWatch&) = delete;
    DeathCauseWatch& operator=(const DeathCauseWatch&) = delete;

    // The cause of the first death seen; empty while the player lives.
    const std::string& cause() const { return cause_; }

private:
    void OnPlayerDied();

    std::string cause_;
};
