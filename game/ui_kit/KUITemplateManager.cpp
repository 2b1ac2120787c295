/*
 * Translates the game's requests into KUIActions slots, so callers need no reference to a screen.
 * OnCreate settles which instance survives, builds the screens through KUIManager and only then
 * may open the lobby set. Most operations just forward their arguments; the exceptions are the
 * shows gated by UIdisable and ShowWin, which takes another path in a challenge.
 */
#include "game/ui_kit/KUITemplateManager.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "game/ui_kit/KUIActions.h"

namespace KUI {

void KUITemplateManager::OnCreate() {
    // Checked before anything is built, so a duplicate never creates a second set of screens.
    if (instance && instance.Get() != this) {
        engine::Destroy(sceneObject());
        return;
    }
    // The engine has no frame-rate target or vertical-sync switch to set here; the windowed
    // loop paces itself.
    instance = this;
    engine::KeepAcrossScenes(sceneObject());
    // Has to come before ShowLobby: the screens subscribe to the slots when they are enabled, and
    // a slot raised before they exist would reach none of them.
    kuiManager = std::make_unique<KUIManager>(settings);
    if (autoShowLobby) ShowLobby();
}

// With UIdisable on, only the progress bar request gets through, as the other three calls are
// gated.
void KUITemplateManager::ShowLobby() {
    ShowTutorial();
    ShowProgressBar(kLobbyProgressTarget);
    ShowPause();
    ShowCoinsLabel();
}

void KUITemplateManager::ShowTutorial() {
    if (!UIdisable) KUIActions::TutorialShowAction.Raise();
}
// Hiding is not gated, so a screen that is already up can still be closed while UIdisable is on.
void KUITemplateManager::HideTutorial() { KUIActions::TutorialHideAction.Raise(); }
void KUITemplateManager::ShowPause() {
    if (!UIdisable) KUIActions::ShowPauseAction.Raise();
}
void KUITemplateManager::HidePause() { KUIActions::HidePauseAction.Raise(); }
void KUITemplateManager::ShowCoinsLabel() {
    if (!UIdisable) KUIActions::ShowCoinsLabelAction.Raise();
}
void KUITemplateManager::HideCoinsLabel() { KUIActions::HideCoinsLabelAction.Raise(); }
// LevelCompleteManager listens to this slot as well and flashes the amount as "+n".
void KUITemplateManager::AddCoins(int toAdd) { KUIActions::AddCoinsAction.Raise(toAdd); }
void KUITemplateManager::RemoveCoins(int toRemove) { KUIActions::RemoveCoinsAction.Raise(toRemove); }

void KUITemplateManager::ShowWin() {
    // In a challenge the level complete screen is skipped even if no signal is assigned; an unset
    // isChallenge counts as a normal level.
    if (isChallenge && isChallenge->Value()) {
        if (OnShoeChallengeComplete) OnShoeChallengeComplete->Raise();
        return;
    }
    // LevelCompleteManager::Show reads 0 as the first title with one lit star, or picks a random
    // title if its stars are off.
    KUIActions::ShowLevelCompleteAction.Raise(0);
}
void KUITemplateManager::ShowLevelCompleted(int) { ShowWin(); }
void KUITemplateManager::HideLevelCompleted() { KUIActions::HideLevelCompleteAction.Raise(); }
void KUITemplateManager::ClearLevelEndScreens() { KUIActions::ClearLevelEndScreensAction.Raise(); }
void KUITemplateManager::ShowLost() { KUIActions::ShowLevelLostAction.Raise(); }
void KUITemplateManager::ShowGameLost() { ShowLost(); }
void KUITemplateManager::HideGameLost() { KUIActions::HideLevelLostAction.Raise(); }

void KUITemplateManager::ShowProgressBar(int scoreToReach) { KUIActions::ShowProgressBarAction.Raise(scoreToReach); }
void KUITemplateManager::HideProgressBar() { KUIActions::HideProgressBarAction.Raise(); }
void KUITemplateManager::ResetProgressBar() { KUIActions::ResetProgressBarAction.Raise(); }
void KUITemplateManager::AddPoints(int toAdd) { KUIActions::AddPointsAction.Raise(toAdd); }

void KUITemplateManager::ShowGratification(GratificationsManger::SENTENCE sentence) {
    KUIActions::ShowGratification.Raise(sentence);
}
void KUITemplateManager::ShowCicledCratification() { KUIActions::ShowGratificationsCicle.Raise(); }
void KUITemplateManager::ShowRandomGratification() { KUIActions::ShowRandomGratification.Raise(); }
void KUITemplateManager::ShowCompletedGratification() {
    KUIActions::ShowGratification.Raise(GratificationsManger::SENTENCE::COMPLETED);
}

void KUITemplateManager::ShowLevelLabel() {
    if (!UIdisable) KUIActions::ShowLevelLabelAction.Raise();
}
// Raises the same slot as ShowLevelLabel but ignores UIdisable.
void KUITemplateManager::ShowLVLLBL() { KUIActions::ShowLevelLabelAction.Raise(); }
void KUITemplateManager::HideLevelLabel() { KUIActions::HideLevelLabelAction.Raise(); }
void KUITemplateManager::ResetLevelLabel() { KUIActions::ResetLevelLabelAction.Raise(); }
// Stores the next level without rewriting the label; a ShowLevelLabel afterwards makes it visible.
// ForceLevelLabel works the same way.
void KUITemplateManager::AddUpgradeLevelLabel() { KUIActions::UpgradeLevelLabelAction.Raise(); }
void KUITemplateManager::ForceLevelLabel(int level) { KUIActions::ForceLevelLabel.Raise(level); }

void KUITemplateManager::ShowSkinProgression(float from, float to, const engine::Sprite* skin) {
    KUIActions::ShowSkinProgression.Raise(from, to, skin);
}
void KUITemplateManager::HideSkinProgression() { KUIActions::HideSkinProgression.Raise(); }
void KUITemplateManager::HideSkin() { KUIActions::HideSkin.Raise(); }

void KUITemplateManager::RegisterType() {
    // No field is Required, which is why ShowWin tests both the challenge flag and the signal
    // before using them.
    engine::Reflect<KUITemplateManager>("KUITemplateManager")
        .Field("settings", &KUITemplateManager::settings)
        .Field("delayShowWin", &KUITemplateManager::delayShowWin)
        .Field("delayShowGameOver", &KUITemplateManager::delayShowGameOver)
        .Field("OnShoeChallengeComplete", &KUITemplateManager::OnShoeChallengeComplete)
        .Field("isChallenge", &KUITemplateManager::isChallenge)
        .Field("autoShowLobby", &KUITemplateManager::autoShowLobby);
}

}  // namespace KUI
