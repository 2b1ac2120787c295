#include "game/core/StubTypes.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Sprite.h"
#include "game/economy/ButtonGunStoreController.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunsManager.h"
#include "game/economy/Skin.h"
#include "game/economy/SkinManager.h"
#include "game/economy/SkinSet.h"
#include "game/hud/UIKillsController.h"
#include "game/hud/UIProjectileCounter.h"
#include "game/level_objects/SawController.h"
#include "game/level_objects/ThemeObject.h"
#include "game/player/CameraBehaviour.h"
#include "game/player/CharacterController.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerController.h"
#include "game/services/KADSManager.h"
#include "game/services/KanalyticsManager.h"
#include "game/services/SoundManager.h"

void RegisterFlowStubTypes() {
    using engine::Reflect;
    Reflect<CharacterController>("CharacterController")
        .Field("_rigidbody", &CharacterController::_rigidbody)
        .Field("dead", &CharacterController::dead)
        .Field("_onPlatform", &CharacterController::_onPlatform);
    Reflect<PlayerController>("PlayerController")
        .Base<CharacterController>()
        .Field("canDie", &PlayerController::canDie);
    Reflect<InputManager>("InputManager").Field("inhibited", &InputManager::inhibited);
    Reflect<CameraBehaviour>("CameraBehaviour");
    Reflect<SawController>("SawController");
    Reflect<ThemeObject>("ThemeObject").Field("Icon", &ThemeObject::Icon);
    Reflect<GunObject>("GunObject")
        .Field("gunClass", &GunObject::gunClass)
        .Field("gunTier", &GunObject::gunTier)
        .Field("Price", &GunObject::Price)
        .Field("MaxBullets", &GunObject::MaxBullets);
    Reflect<GunSet>("GunSet").Field("set", &GunSet::set);
    Reflect<GunsManager>("GunsManager")
        .Field("gunSet", &GunsManager::gunSet)
        .Field("TrialGun", &GunsManager::TrialGun)
        .Field("NewShopArrayAvailable", &GunsManager::NewShopArrayAvailable)
        .Method("TryGunShopProposal", &GunsManager::TryGunShopProposal);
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
