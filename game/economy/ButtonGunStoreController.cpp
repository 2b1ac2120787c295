/*
 * Show and Hide each pass their own name to NotBuiltYet and do nothing else. The type is
 * registered by name, without fields or methods.
 */
#include "game/economy/ButtonGunStoreController.h"

#include "engine/data/Reflect.h"
#include "game/core/NotBuiltYet.h"

void ButtonGunStoreController::Show() { NotBuiltYet("ButtonGunStoreController.Show"); }
void ButtonGunStoreController::Hide() { NotBuiltYet("ButtonGunStoreController.Hide"); }

void ButtonGunStoreController::RegisterType() { engine::Reflect<ButtonGunStoreController>("ButtonGunStoreController"); }
