/*
 * Builds the pause menu from its single template and passes the colour and sound state to it.
 */
#include "game/ui_kit/Pause.h"

#include "game/ui_kit/PauseManager.h"
#include "game/ui_kit/ScreenBuilder.h"

namespace KUI {

Pause::Pause(MENU_COLOR color, bool soundON, engine::Transform& parent) {
    if (PauseManager* menu = BuildScreen<PauseManager>(kPath, parent)) menu->Initialize(color, soundON);
}

}  // namespace KUI
