// Registration of the UI kit's types (game/ui_kit) with reflection.
#pragma once

void RegisterUiKitTypes();
