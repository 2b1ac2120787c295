// Worlds of consecutive levels (Settings::WorldUnlockLevelCardinality each), each with a
// theme; within a world the background changes every WorldTimeUnlockLevelCardinality levels.
// Decorate dresses a newly set-up level; the start screen reads the progress in the world.
#pragma once

#include <vector>

#include "game/core/Singleton.h"
#include "game/core/signals/SharedValue.h"
#include "game/level_objects/ThemeObject.h"

class Settings;

class WorldManager : public Singleton<WorldManager> {
public:
    std::vector<ThemeObject*> Themes;  // the worlds' themes in order (the list repeats)
    ThemeObject* ChallengeTheme = nullptr;
    SharedBool* challengeMode = nullptr;  // true while a challenge level is played

    // floor(level / levels per world) mod the number of themes; 0 without themes.
    int Current() const;
    ThemeObject* CurrentTheme() const;  // nullptr without themes
    ThemeObject* NextTheme() const;
    // The position of the level inside its world (0 = first).
    int RelativeProgressionN() const;
    // The background number within the current theme's list before wrapping:
    // (level mod levels per world) / levels per background.
    int BackgroundNumber() const;
    // Calls every Themeable's Apply in the loaded scenes with the current theme and its
    // background (the challenge theme and its first background in challenge mode).
    void Decorate();

    static void RegisterType();

private:
    int WorldNumber() const;  // floor(level / levels per world), not wrapped
};
