/*
 * Registers, in one call, the component and asset types that the game flow touches in other
 * subsystems, each under its plain class name without a namespace. Most carry no fields here, so
 * data can name the type but fill nothing in it.
 */
#include "game/GameTypes.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Sprite.h"
#include "game/economy/ButtonGunStoreController.h"
#include "game/economy/Skin.h"
#include "game/economy/SkinManager.h"
#include "game/economy/SkinSet.h"
#include "game/hud/UIKillsController.h"
#include "game/hud/UIProjectileCounter.h"
#include "game/level_objects/SawController.h"
#include "game/level_objects/ThemeObject.h"
#include "game/services/KADSManager.h"
#include "game/services/KanalyticsManager.h"
#include "game/services/SoundManager.h"

void RegisterFlowStubTypes() {
    using engine::Reflect;
    Reflect<SawController>("SawController");
    // Icon is the sprite GameManager passes to the world progress strip for the current and the
    // next theme.
    Reflect<ThemeObject>("ThemeObject").Field("Icon", &ThemeObject::Icon);
    // This and the next two lines cover the chain skinSet, set, sprite that GameManager follows to
    // show a revealed skin.
    Reflect<Skin>("Skin").Field("sprite", &Skin::sprite);
    Reflect<SkinSet>("SkinSet").Field("set", &SkinSet::set);
    Reflect<SkinManager>("SkinManager").Field("skinSet", &SkinManager::skinSet);
    Reflect<ButtonGunStoreController>("ButtonGunStoreController");
    Reflect<Korvel::ADS::KADSManager>("KADSManager");
    Reflect<Korvel::Analytics::KanalyticsManager>("KanalyticsManager");
    Reflect<Korvel::Audio::SoundManager>("SoundManager");
    Reflect<Korvel::GameUI::UIKillsController>("UIKillsController");
    Reflect<Korvel::GameUI::UIProjectileCounter>("UIProjectileCounter");
}
