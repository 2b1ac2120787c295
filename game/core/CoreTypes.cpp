#include "game/GameTypes.h"

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "game/core/signals/ValueSignal.h"
#include "game/core/EventManager.h"
#include "game/core/boot/FadeScreenManager.h"
#include "game/core/save/GameData.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/GameUIManager.h"
#include "game/core/levels/Level.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/LifecycleCallbacks.h"
#include "game/core/levels/LoadSavedLevel.h"
#include "game/core/boot/LoaderScene.h"
#include "game/core/PreserveInScenes.h"
#include "game/core/save/SaveManager.h"
#include "game/core/levels/SceneLevelManager.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/Settings.h"
#include "game/core/tutorial/SettingsVideoTutorial.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SignalListeners.h"
#include "game/core/levels/TemplateLevelManager.h"
#include "game/core/levels/UISetLevelIndex.h"
#include "game/core/tutorial/UITutorialScreens.h"
#include "game/core/tutorial/VideoTutorialManager.h"
#include "game/core/worlds/WorldManager.h"
#include "game/core/worlds/WorldProgressionManagerUI.h"

namespace {

using namespace Korvel::LevelManagement;
using engine::Reflect;

void RegisterSharedAssets() {
    Reflect<SharedBool>("SharedBool").Property("Value", &SharedBool::Value, &SharedBool::SetValue);
    Reflect<SharedInt>("SharedInt").Property("Value", &SharedInt::Value, &SharedInt::SetValue);
    Reflect<SharedStringList>("SharedStringList").Field("Value", &SharedStringList::Value);
    Reflect<GameSignal>("GameSignal");
    Reflect<IntSignal>("IntSignal");
    Reflect<BoolSignal>("BoolSignal");
    Reflect<GameSignalListener>("GameSignalListener")
        .Field("signal", &GameSignalListener::signal)
        .Field("response", &GameSignalListener::response);
    Reflect<IntSignalListener>("IntSignalListener")
        .Field("signal", &IntSignalListener::signal)
        .Field("response", &IntSignalListener::response);
    Reflect<BoolSignalListener>("BoolSignalListener")
        .Field("signal", &BoolSignalListener::signal)
        .Field("response", &BoolSignalListener::response);
}

void RegisterSettings() {
    Reflect<KUI::CoinsManager::CoinsReward>("CoinsReward")
        .Field("value", &KUI::CoinsManager::CoinsReward::value)
        .Field("probability", &KUI::CoinsManager::CoinsReward::probability);
    using S = Settings;
    Reflect<S>("Settings")
        .Field("SlowMotion", &S::SlowMotion)
        .Field("SlowMotionDuration", &S::SlowMotionDuration)
        .Field("PlayerPostMortemSlowMotionDuration", &S::PlayerPostMortemSlowMotionDuration)
        .Field("EnemyPostMortemSlowMotionDuration", &S::EnemyPostMortemSlowMotionDuration)
        .Field("DeathEnemiesDisappearTime", &S::DeathEnemiesDisappearTime)
        .Field("MaxCameraDistanceFromPlayer", &S::MaxCameraDistanceFromPlayer)
        .Field("skinProgressionBf4thAmount", &S::skinProgressionBf4thAmount)
        .Field("skinProgressionAmount", &S::skinProgressionAmount)
        .Field("InGameSkipButtonSeconds", &S::InGameSkipButtonSeconds)
        .Field("WorldUnlockLevelCardinality", &S::WorldUnlockLevelCardinality)
        .Field("WorldTimeUnlockLevelCardinality", &S::WorldTimeUnlockLevelCardinality)
        .Field("InGameTrialOfferSeconds", &S::InGameTrialOfferSeconds)
        .Field("InfiniteBullets", &S::InfiniteBullets)
        .Field("RecoilBaseVelocity", &S::RecoilBaseVelocity)
        .Field("recoilMode", &S::recoilMode)
        .Field("OneWayPlatforms", &S::OneWayPlatforms)
        .Field("SlowMotionOnJump", &S::SlowMotionOnJump)
        .Field("SlowMotionJumpDuration", &S::SlowMotionJumpDuration)
        .Field("CameraShake", &S::CameraShake)
        .Field("ShowShopEveryNLevels", &S::ShowShopEveryNLevels)
        .Field("CameraDistanceNormalMode", &S::CameraDistanceNormalMode)
        .Field("CameraDistanceChallengeMode", &S::CameraDistanceChallengeMode)
        .Field("prizeLogic", &S::prizeLogic)
        .Field("firstLevelPrize", &S::firstLevelPrize)
        .Field("ShowPrizeEveryNLevels", &S::ShowPrizeEveryNLevels)
        .Field("challengeLogic", &S::challengeLogic)
        .Field("firstLevelChallenge", &S::firstLevelChallenge)
        .Field("ShowChallengeEveryNLevels", &S::ShowChallengeEveryNLevels)
        .Field("recoilModeChallenge", &S::recoilModeChallenge)
        .Field("unlimitedBulletsChallenge", &S::unlimitedBulletsChallenge)
        .Field("CoinsChallengeReward", &S::CoinsChallengeReward)
        .Field("CoinsRewardPerMatch", &S::CoinsRewardPerMatch)
        .Field("LevelCompleteMultiplier", &S::LevelCompleteMultiplier)
        .Field("CoinsRewardButton", &S::CoinsRewardButton)
        .Field("SmallRewards", &S::SmallRewards)
        .Field("LargeRewards", &S::LargeRewards);
    using V = SettingsVideoTutorial;
    Reflect<V>("SettingsVideoTutorial")
        .Field("levelToShow", &V::levelToShow)
        .Field("delayToShow", &V::delayToShow)
        .Field("cyclesBeforeSkip", &V::cyclesBeforeSkip)
        .Field("delayHideTutorial", &V::delayHideTutorial)
        .Field("delayShowTutorialBack", &V::delayShowTutorialBack)
        .Field("videos", &V::videos);
}

void RegisterScaffolding() {
    Reflect<Korvel::EventManager>("EventManager").Method("StartLevel", &Korvel::EventManager::StartLevel);
    Reflect<PreserveInScenes>("PreserveInScenes");
    using L = LifecycleCallbacks;
    Reflect<L>("LifecycleCallbacks")
        .Field("OnAwakeCallback", &L::OnAwakeCallback)
        .Field("OnEnableCallback", &L::OnEnableCallback)
        .Field("OnStartCallback", &L::OnStartCallback)
        .Field("OnDisableCallback", &L::OnDisableCallback)
        .Field("OnDestroyCallback", &L::OnDestroyCallback);
}

void RegisterSavedProgress() {
    Reflect<ItemData>("ItemData").Field("Unlocked", &ItemData::Unlocked).Field("Discovered", &ItemData::Discovered);
    Reflect<SkinData>("SkinData").Field("Unlocked", &SkinData::Unlocked).Field("Discovered", &SkinData::Discovered);
    Reflect<GunData>("GunData").Field("Unlocked", &GunData::Unlocked).Field("Discovered", &GunData::Discovered);
    using G = GameData;
    Reflect<G>("GameData")
        .Field("Coins", &G::Coins)
        .Field("CurrentSkin", &G::CurrentSkin)
        .Field("LastUnlockedLevel", &G::LastUnlockedLevel)
        .Field("LastRevealedSkinIndex", &G::LastRevealedSkinIndex)
        .Field("CurrentSkinUnlockPercentage", &G::CurrentSkinUnlockPercentage)
        .Field("CurrentGun", &G::CurrentGun)
        .Field("TrialMode", &G::TrialMode)
        .Field("PermanentTrialGunOfferAccepted", &G::PermanentTrialGunOfferAccepted)
        .Field("LastChallengeIndex", &G::LastChallengeIndex)
        .Field("SkinDataList", &G::SkinDataList)
        .Field("GunDataList", &G::GunDataList)
        .Field("UnlockedGunsIndexesOrderedList", &G::UnlockedGunsIndexesOrderedList)
        .Field("firstRewarded", &G::firstRewarded);
    Reflect<SaveManager>("SaveManager").Field("gameData", &SaveManager::gameData).Field("key", &SaveManager::key);
}

void RegisterLevels() {
    Reflect<SceneField>("SceneField")
        .Field("sceneAsset", &SceneField::sceneAsset)
        .Field("sceneName", &SceneField::sceneName);
    Reflect<LevelSetTemplate>("LevelSetTemplate").Field("levelTemplates", &LevelSetTemplate::levelTemplates);
    Reflect<LevelSetScene>("LevelSetScene")
        .Field("levelScenes", &LevelSetScene::levelScenes)
        .Field("autoAddToBuildOrder", &LevelSetScene::autoAddToBuildOrder);
    Reflect<LevelLoadManager>("LevelLoadManager").Field("currLevelIndex", &LevelLoadManager::currLevelIndex);
    using T = TemplateLevelManager;
    Reflect<T>("TemplateLevelManager")
        .Base<LevelLoadManager>()
        .Field("levelSet", &T::levelSet)
        .Field("levelChallengeSet", &T::levelChallengeSet)
        .Field("challengeMode", &T::challengeMode)
        .Field("customLevelSpawnPos", &T::customLevelSpawnPos)
        .Field("customLevelSpawnRot", &T::customLevelSpawnRot);
    Reflect<SceneLevelManager>("SceneLevelManager")
        .Base<LevelLoadManager>()
        .Field("levelSet", &SceneLevelManager::levelSet);
    Reflect<LevelManager>("LevelManager")
        .Field("templateLevelManager", &LevelManager::templateLevelManager)
        .Method("ButtonNext", &LevelManager::ButtonNext)
        .Method("ButtonSave", &LevelManager::ButtonSave)
        .Method("ButtonReload", &LevelManager::ButtonReload);
    Reflect<Level>("Level").Field("playerSpawnPoint", &Level::playerSpawnPoint).Field("EnemiesN", &Level::EnemiesN);
    Reflect<ScoreManager>("ScoreManager")
        .Field("_target", &ScoreManager::_target)
        .Field("_current", &ScoreManager::_current);
    Reflect<LoadSavedLevel>("LoadSavedLevel").Field("levelManager", &LoadSavedLevel::levelManager);
    Reflect<UISetLevelIndex>("UISetLevelIndex").Field("levelLoadManager", &UISetLevelIndex::levelLoadManager);
    Reflect<LoaderScene>("LoaderScene")
        .Field("indexSceneToLoad", &LoaderScene::indexSceneToLoad)
        .Field("timeScreen", &LoaderScene::timeScreen)
        .Method("RequestToLoadNewScene", &LoaderScene::RequestToLoadNewScene);
}

void RegisterGameManager() {
    using G = GameManager;
    Reflect<G>("GameManager")
        .Field("paramsList", &G::paramsList)
        .Field("coinsEarned", &G::coinsEarned)
        .Field("OnSourceGunStoreVideo", &G::OnSourceGunStoreVideo)
        .Field("OnShowUIPermanentGun", &G::OnShowUIPermanentGun)
        .Field("OnShowUIGunTry", &G::OnShowUIGunTry)
        .Field("status", &G::status)
        .Field("settings", &G::settings)
        .Field("tutorialStep", &G::tutorialStep)
        .Field("adsON", &G::adsON)
        .Field("skipTutorial", &G::skipTutorial)
        .Field("GameEnded", &G::GameEnded)
        .Field("GameStarted", &G::GameStarted)
        .Field("GameCompleted", &G::GameCompleted)
        .Field("EnteredInGunShopState", &G::EnteredInGunShopState)
        .Field("EnteredInGetPrizeState", &G::EnteredInGetPrizeState)
        .Field("EnteredInChallengeOfferState", &G::EnteredInChallengeOfferState)
        .Field("challengeMode", &G::challengeMode)
        .Field("OnGameStartRequested", &G::OnGameStartRequested)
        .Method("StartGame", static_cast<void (G::*)()>(&G::StartGame))
        .Method("StartGameAt", static_cast<void (G::*)(int)>(&G::StartGame))
        .Method("OnTapToStartHidden", &G::OnTapToStartHidden)
        .Method("CanFinalize", &G::CanFinalize)
        .Method("SetGunShopProposalFailed", &G::SetGunShopProposalFailed)
        .Method("GameCompletePanelCloseHandler", &G::GameCompletePanelCloseHandler);
}

void RegisterNeighbours() {
    Reflect<Korvel::FadeScreen::FadeScreenManager>("FadeScreenManager")
        .Field("screenAN", &Korvel::FadeScreen::FadeScreenManager::screenAN)
        .Method("Fade", &Korvel::FadeScreen::FadeScreenManager::Fade);
    Reflect<WorldProgressionManagerUI>("WorldProgressionManagerUI");
    Reflect<GameUIManager>("GameUIManager")
        .Field("worldProgressionManager", &GameUIManager::worldProgressionManager)
        .Field("buttonGunStore", &GameUIManager::buttonGunStore);
    Reflect<WorldManager>("WorldManager")
        .Field("Themes", &WorldManager::Themes)
        .Field("ChallengeTheme", &WorldManager::ChallengeTheme)
        .Field("challengeMode", &WorldManager::challengeMode);
    Reflect<Korvel::GameUI::UITutorialScreens>("UITutorialScreens");
    Reflect<Korvel::VideoTutorial::VideoTutorialManager>("VideoTutorialManager");
}

}  // namespace

void RegisterCoreTypes() {
    RegisterSharedAssets();
    RegisterSettings();
    RegisterScaffolding();
    RegisterSavedProgress();
    RegisterLevels();
    RegisterGameManager();
    RegisterNeighbours();
}
