/*
 * Show and Hide pass their own names to NotBuiltYet, and Show ignores its arguments.
 */
#include "game/core/WorldProgressionManagerUI.h"

#include "game/core/NotBuiltYet.h"

void WorldProgressionManagerUI::Show(int, const engine::Sprite*, const engine::Sprite*) {
    NotBuiltYet("WorldProgressionManagerUI.Show");
}
void WorldProgressionManagerUI::Hide() { NotBuiltYet("WorldProgressionManagerUI.Hide"); }
