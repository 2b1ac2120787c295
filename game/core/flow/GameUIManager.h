// Holds the game screen's controls that the game flow shows and hides; no behaviour.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/core/flow/InGameSkipLevelButtonController.h"
#include "game/core/worlds/WorldProgressionManagerUI.h"
#include "game/economy/ButtonGunStoreController.h"

class GameUIManager : public Singleton<GameUIManager> {
public:
    engine::Ref<InGameSkipLevelButtonController> InGameSkipButton;
    engine::Ref<WorldProgressionManagerUI> worldProgressionManager;
    engine::Ref<ButtonGunStoreController> buttonGunStore;

    static void RegisterType();
};
