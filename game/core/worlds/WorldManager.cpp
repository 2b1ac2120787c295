/*
 * Turns the current level number into a world, a position inside that world and a background, then
 * hands the matching theme to the scene. All of it is derived afresh from LevelManager and the
 * game settings on each call, so no progress is stored here. Decorate is where the steps meet: it
 * chooses the theme and background, and ApplyToScene passes them to the Themeable components.
 */
#include "game/core/worlds/WorldManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/level_objects/Themeable.h"

namespace {

const Settings* TuningSettings() { return GameManager::Instance()->settings; }

// Falls back to 1 when settings are missing or the value is not positive, because the result is
// used as a divisor.
int LevelsPerWorld() {
    const Settings* s = TuningSettings();
    return s && s->WorldUnlockLevelCardinality > 0 ? s->WorldUnlockLevelCardinality : 1;
}

int LevelsPerBackground() {
    const Settings* s = TuningSettings();
    return s && s->WorldTimeUnlockLevelCardinality > 0 ? s->WorldTimeUnlockLevelCardinality : 1;
}

int Level() { return LevelManager::Instance()->Current(); }

void ApplyToScene(const ThemeObject& theme, const BackgroundObject* background) {
    for (Themeable* t : engine::FindAll<Themeable>(true))
        if (t->Apply) t->Apply(theme, background);
}

// Wraps the number round the list: with 3 backgrounds, number 4 gives entry 1. A theme without
// backgrounds yields nullptr, which is passed on to Apply.
const BackgroundObject* BackgroundAt(const ThemeObject& theme, int number) {
    if (theme.Backgrounds.empty()) return nullptr;
    return theme.Backgrounds[size_t(number) % theme.Backgrounds.size()];
}

}  // namespace

void WorldManager::RegisterType() {
    engine::Reflect<WorldManager>("WorldManager")
        .Field("Themes", &WorldManager::Themes)
        .Field("ChallengeTheme", &WorldManager::ChallengeTheme)
        .Field("challengeMode", &WorldManager::challengeMode)
        .Method("Decorate", &WorldManager::Decorate);
}

// With 10 levels per world, level 53 is in world 5; with 4 themes, Current gives 5 % 4 = 1 and
// NextTheme uses entry 2.
int WorldManager::WorldNumber() const { return Level() / LevelsPerWorld(); }

int WorldManager::Current() const { return Themes.empty() ? 0 : WorldNumber() % int(Themes.size()); }

ThemeObject* WorldManager::CurrentTheme() const { return Themes.empty() ? nullptr : Themes[size_t(Current())]; }

ThemeObject* WorldManager::NextTheme() const {
    return Themes.empty() ? nullptr : Themes[size_t((WorldNumber() + 1) % int(Themes.size()))];
}

int WorldManager::RelativeProgressionN() const { return Level() % LevelsPerWorld(); }

// At position 3 with 2 levels per background, this gives 3 / 2 = 1.
int WorldManager::BackgroundNumber() const { return RelativeProgressionN() / LevelsPerBackground(); }

void WorldManager::Decorate() {
    // Challenge mode is tested first and returns in both cases, so a challenge level never falls
    // back to a world theme.
    if (challengeMode && challengeMode->Value()) {
        if (!ChallengeTheme) {
            engine::Log::Warning("WorldManager: no challenge theme; the level keeps its looks");
            return;
        }
        ApplyToScene(*ChallengeTheme, BackgroundAt(*ChallengeTheme, 0));
        return;
    }
    ThemeObject* theme = CurrentTheme();
    if (!theme) {
        engine::Log::Warning("WorldManager: no themes; the level keeps its looks");
        return;
    }
    ApplyToScene(*theme, BackgroundAt(*theme, BackgroundNumber()));
}
