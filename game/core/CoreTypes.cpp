/*
 * Makes the game-flow types known to the engine's reflection by name, in one call to
 * RegisterCoreTypes. A type with fields or methods to expose does so in its own static
 * RegisterType, as FadeScreenManager does with screenAN and Fade; a type with none is reflected
 * here by its bare name. The function holds no state and only runs the registrations in sequence,
 * from shared values and signals through settings, save and levels to the game manager and the
 * screens. A new type of this part of the game needs its line here.
 */
#include "engine/data/Reflect.h"
#include "game/GameTypes.h"
#include "game/core/EventManager.h"
#include "game/core/LifecycleCallbacks.h"
#include "game/core/PreserveInScenes.h"
#include "game/core/SceneField.h"
#include "game/core/Settings.h"
#include "game/core/boot/FadeScreenManager.h"
#include "game/core/boot/Init.h"
#include "game/core/boot/ScreenFadeController.h"
#include "game/core/boot/LoaderScene.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/GameUIManager.h"
#include "game/core/flow/InGameSkipLevelButtonController.h"
#include "game/core/flow/RVManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/levels/Level.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/LoadSavedLevel.h"
#include "game/core/levels/SceneLevelManager.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/levels/UISetLevelIndex.h"
#include "game/core/save/GameData.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/SignalListeners.h"
#include "game/core/signals/ValueSignal.h"
#include "game/core/tutorial/SettingsVideoTutorial.h"
#include "game/core/tutorial/UITutorialScreens.h"
#include "game/core/tutorial/UITutorialTapDownShoot.h"
#include "game/core/tutorial/UITutorialTapOverlay.h"
#include "game/core/tutorial/UITutorialTapToAim.h"
#include "game/core/tutorial/VideoTutorialManager.h"

// The world manager and its progress strip are registered with the worlds, before this list.
void RegisterCoreTypes() {
    using namespace Korvel::LevelManagement;
    SharedBool::RegisterType();
    SharedInt::RegisterType();
    SharedStringList::RegisterType();
    // The signals have no stored fields: their listeners are added while the game runs, so the
    // name is enough to register them.
    engine::Reflect<GameSignal>("GameSignal");
    engine::Reflect<IntSignal>("IntSignal");
    engine::Reflect<BoolSignal>("BoolSignal");
    GameSignalListener::RegisterType();
    IntSignalListener::RegisterType();
    BoolSignalListener::RegisterType();

    Settings::RegisterType();
    SettingsVideoTutorial::RegisterType();

    // The using directive above covers Korvel::LevelManagement only, so types from Korvel and its
    // other nested namespaces are spelled out here and below.
    Korvel::EventManager::RegisterType();
    // Reflected by name alone because its one data member is the static instance, which belongs to
    // the class and not to a stored component.
    engine::Reflect<PreserveInScenes>("PreserveInScenes");
    LifecycleCallbacks::RegisterType();

    GameData::RegisterType();
    SaveManager::RegisterType();

    SceneField::RegisterType();
    LevelSetTemplate::RegisterType();
    LevelSetScene::RegisterType();
    LevelLoadManager::RegisterType();
    TemplateLevelManager::RegisterType();
    SceneLevelManager::RegisterType();
    LevelManager::RegisterType();
    Level::RegisterType();
    ScoreManager::RegisterType();
    LoadSavedLevel::RegisterType();
    UISetLevelIndex::RegisterType();
    LoaderScene::RegisterType();
    Init::RegisterType();

    GameManager::RegisterType();

    Korvel::FadeScreen::FadeScreenManager::RegisterType();
    ScreenFadeController::RegisterType();
    GameUIManager::RegisterType();
    InGameSkipLevelButtonController::RegisterType();
    RVManager::RegisterType();
    Korvel::GameUI::UITutorialScreens::RegisterType();
    Korvel::GameUI::UITutorialTapOverlay::RegisterType();
    Korvel::GameUI::UITutorialTapToAim::RegisterType();
    Korvel::GameUI::UITutorialTapDownShoot::RegisterType();
    Korvel::VideoTutorial::VideoTutorialManager::RegisterType();
}
