// Worlds of consecutive levels, each with a theme. The world arithmetic the game flow reads is
// here; theming a level is built with the worlds.
#pragma once

#include <vector>

#include "game/core/SharedBool.h"
#include "game/core/Singleton.h"
#include "game/level_objects/ThemeObject.h"

class WorldManager : public Singleton<WorldManager> {
public:
    std::vector<ThemeObject*> Themes;  // the worlds' themes in order (the list repeats)
    ThemeObject* ChallengeTheme = nullptr;
    SharedBool* challengeMode = nullptr;

    // floor(level / levels per world) mod the number of themes; 0 without themes.
    int Current() const;
    ThemeObject* CurrentTheme() const;
    ThemeObject* NextTheme() const;
    // The position of the level inside its world (0 = first).
    int RelativeProgressionN() const;
    void Decorate();

private:
    int WorldNumber() const;  // floor(level / levels per world), not wrapped
};
