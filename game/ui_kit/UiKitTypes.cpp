#include "game/GameTypes.h"

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ui_kit/ChallengeScreen.h"
#include "game/ui_kit/CoinsManager.h"
#include "game/ui_kit/DotProgressbarManager.h"
#include "game/ui_kit/GratificationsManger.h"
#include "game/ui_kit/KUILevelManager.h"
#include "game/ui_kit/KUIScoreManager.h"
#include "game/ui_kit/KUISettings.h"
#include "game/ui_kit/KUITemplateManager.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "game/ui_kit/LevelLostManager.h"
#include "game/ui_kit/PauseManager.h"
#include "game/ui_kit/ProgressbarManager.h"
#include "game/ui_kit/TutorialManager.h"

namespace {

using engine::Reflect;
using namespace KUI;

void RegisterHub() {
    using S = KUISettings;
    Reflect<S>("KUISettings")
        .Field("tutorialType", &S::tutorialType)
        .Field("pauseColor", &S::pauseColor)
        .Field("soundsEnable", &S::soundsEnable)
        .Field("levelCompleteCoins", &S::levelCompleteCoins)
        .Field("levelCompleteColor", &S::levelCompleteColor)
        .Field("levelCompleteStars", &S::levelCompleteStars)
        .Field("LevelLostColor", &S::LevelLostColor)
        .Field("CoinsColorContainer", &S::CoinsColorContainer)
        .Field("ProgressBar_type", &S::ProgressBar_type)
        .Field("ProgressBar_colorBase", &S::ProgressBar_colorBase)
        .Field("ProgressBar_colorBar", &S::ProgressBar_colorBar)
        .Field("ProgressBar_colorDotted", &S::ProgressBar_colorDotted)
        .Field("LevelLabel_color", &S::LevelLabel_color)
        .Field("Gratifications_color", &S::Gratifications_color)
        .Field("Gratifications_particlesON", &S::Gratifications_particlesON)
        .Field("scoreTYPE", &S::scoreTYPE);
    using T = KUITemplateManager;
    Reflect<T>("KUITemplateManager")
        .Field("settings", &T::settings)
        .Field("delayShowWin", &T::delayShowWin)
        .Field("delayShowGameOver", &T::delayShowGameOver)
        .Field("OnShoeChallengeComplete", &T::OnShoeChallengeComplete)
        .Field("isChallenge", &T::isChallenge)
        .Field("autoShowLobby", &T::autoShowLobby);
}

void RegisterScreens() {
    using C = LevelCompleteManager;
    Reflect<C>("LevelCompleteManager")
        .Field("paramsList", &C::paramsList)
        .Field("coinsEarned", &C::coinsEarned)
        .Field("OnSourceLevelComplete", &C::OnSourceLevelComplete)
        .Field("titleTexts", &C::titleTexts)
        .Field("starsBaseSprites", &C::starsBaseSprites)
        .Field("buttonSprites", &C::buttonSprites)
        .Field("emoticons", &C::emoticons)
        .Field("popupBackgrounds", &C::popupBackgrounds)
        .Field("popUpImage", &C::popUpImage)
        .Field("animator", &C::animator)
        .Field("containerEmoticons", &C::containerEmoticons)
        .Field("textCoinsToEarn", &C::textCoinsToEarn)
        .Field("coinImage", &C::coinImage)
        .Field("container", &C::container)
        .Field("ButtonContinue", &C::ButtonContinue)
        .Field("ButtonMultiply", &C::ButtonMultiply)
        .Field("starsContainer", &C::starsContainer)
        .Field("stars", &C::stars)
        .Field("reward", &C::reward)
        .Field("textTitle", &C::textTitle)
        .Field("emoticonImage", &C::emoticonImage)
        .Field("starsBaseImage", &C::starsBaseImage)
        .Field("panelBackGround", &C::panelBackGround)
        .Field("challengeMode", &C::challengeMode);
    using L = LevelLostManager;
    Reflect<L>("LevelLostManager")
        .Field("buttonSprites", &L::buttonSprites)
        .Field("emoticons", &L::emoticons)
        .Field("popupBackgrounds", &L::popupBackgrounds)
        .Field("popUpImage", &L::popUpImage)
        .Field("animator", &L::animator)
        .Field("container", &L::container)
        .Field("ButtonContinue", &L::ButtonContinue)
        .Field("ButtonSkip", &L::ButtonSkip)
        .Field("emoticonImage", &L::emoticonImage)
        .Field("panelBackGround", &L::panelBackGround);
    Reflect<ChallengeScreen>("ChallengeScreen")
        .Field("container", &ChallengeScreen::container)
        .Field("challengeMode", &ChallengeScreen::challengeMode)
        .Field("showDelay", &ChallengeScreen::showDelay)
        .Method("Show", &ChallengeScreen::Show)
        .Method("Hide", &ChallengeScreen::Hide)
        .Method("Accept", &ChallengeScreen::Accept)
        .Method("Decline", &ChallengeScreen::Decline);
    Reflect<TutorialManager>("TutorialManager")
        .Field("timeNotInteractable", &TutorialManager::timeNotInteractable)
        .Method("UserIterationTrigged", &TutorialManager::UserIterationTrigged)
        .Method("HideTutorial", &TutorialManager::HideTutorial);
    Reflect<PauseManager>("PauseManager");
    Reflect<ProgressbarManager>("ProgressbarManager");
    Reflect<DotProgressbarManager>("DotProgressbarManager");
    Reflect<KUILevelManager>("KUILevelManager");
    Reflect<KUIScoreManager>("KUIScoreManager");
    Reflect<GratificationsManger>("GratificationsManger");
    Reflect<CoinsManager>("CoinsManager");
}

}  // namespace

void RegisterUiKitTypes() {
    RegisterHub();
    RegisterScreens();
}
