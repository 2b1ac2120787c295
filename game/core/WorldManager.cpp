/*
 * Turns the current level into a world, a theme and a position by integer division and remainder.
 * With 15 levels per world and 4 themes, level 62 lies in world 4 at position 2, with theme 0 now
 * and theme 1 next.
 */
#include "game/core/WorldManager.h"

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/NotBuiltYet.h"

namespace {

int LevelsPerWorld() {
    const Settings* s = GameManager::Instance()->settings;
    // The fallback of 1 prevents a division by zero; each level is then its own world, at position
    // 0.
    return s && s->WorldUnlockLevelCardinality > 0 ? s->WorldUnlockLevelCardinality : 1;
}

}  // namespace

int WorldManager::WorldNumber() const { return LevelManager::Instance()->Current() / LevelsPerWorld(); }

int WorldManager::Current() const { return Themes.empty() ? 0 : WorldNumber() % int(Themes.size()); }

ThemeObject* WorldManager::CurrentTheme() const { return Themes.empty() ? nullptr : Themes[size_t(Current())]; }

ThemeObject* WorldManager::NextTheme() const {
    // Adding 1 before the remainder makes the last theme lead back to the first.
    return Themes.empty() ? nullptr : Themes[size_t((WorldNumber() + 1) % int(Themes.size()))];
}

int WorldManager::RelativeProgressionN() const { return LevelManager::Instance()->Current() % LevelsPerWorld(); }

void WorldManager::Decorate() { NotBuiltYet("WorldManager.Decorate"); }
