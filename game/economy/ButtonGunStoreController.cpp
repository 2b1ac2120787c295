#include "game/economy/ButtonGunStoreController.h"

#include "game/core/NotBuiltYet.h"

void ButtonGunStoreController::Show() { NotBuiltYet("ButtonGunStoreController.Show"); }
void ButtonGunStoreController::Hide() { NotBuiltYet("ButtonGunStoreController.Hide"); }
