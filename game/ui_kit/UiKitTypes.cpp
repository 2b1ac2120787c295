/*
 * Registers the kit's components and resources with reflection in one call, mostly by handing over
 * to each type's own RegisterType. A new type needs its include and a line here to be registered
 * along with them.
 */
#include "engine/data/Reflect.h"
#include "game/GameTypes.h"
#include "game/ui_kit/ChallengeScreen.h"
#include "game/ui_kit/CoinsManager.h"
#include "game/ui_kit/DotProgressbarManager.h"
#include "game/ui_kit/KUIDemoManager.h"
#include "game/ui_kit/FlockBoid.h"
#include "game/ui_kit/FlockManager.h"
#include "game/ui_kit/GratificationResources.h"
#include "game/ui_kit/GratificationsManger.h"
#include "game/ui_kit/KUILevelManager.h"
#include "game/ui_kit/KUIScoreManager.h"
#include "game/ui_kit/KUISettings.h"
#include "game/ui_kit/KUITemplateManager.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "game/ui_kit/LevelLostManager.h"
#include "game/ui_kit/KUIPauseResources.h"
#include "game/ui_kit/PauseManager.h"
#include "game/ui_kit/ProgressbarManager.h"
#include "game/ui_kit/SkinProgressionManager.h"
#include "game/ui_kit/TutorialManager.h"
#include "game/ui_kit/UIChallenge.h"

void RegisterUiKitTypes() {
    using namespace KUI;
    KUISettings::RegisterType();
    KUITemplateManager::RegisterType();
    KUIDemo::KUIDemoManager::RegisterType();
    LevelCompleteManager::RegisterType();
    LevelLostManager::RegisterType();
    ChallengeScreen::RegisterType();
    ::UIChallenge::RegisterType();
    TutorialManager::RegisterType();
    KUIPauseResources::RegisterType();
    PauseManager::RegisterType();
    ProgressbarManager::RegisterType();
    DotProgressbarManager::RegisterType();
    KUILevelManager::RegisterType();
    // Registered directly under its name, with no fields or methods added here.
    engine::Reflect<KUIScoreManager>("KUIScoreManager");
    GratificationResources::RegisterType();
    GratificationsManger::RegisterType();
    CoinsManager::RegisterType();
    FlockBoid::RegisterType();
    FlockManager::RegisterType();
    SkinProgressionManager::RegisterType();
}
