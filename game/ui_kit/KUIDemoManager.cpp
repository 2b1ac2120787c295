/*
 * Turns clicks on the demo buttons into calls on KUITemplateManager, which raises the slots the
 * kit's screens subscribe to; no handler touches a screen directly. OnCreate keeps a single
 * instance across scenes, then OnStart hides the follow-up buttons and connects every button to
 * its handler. The show and hide handlers of the progress bar and the level label raise their
 * request first and then switch their follow-up buttons, provided the slot has a subscriber.
 */
#include "game/ui_kit/KUIDemoManager.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUITemplateManager.h"

namespace KUIDemo {
namespace {
// The handlers use this pointer without a test, so a KUITemplateManager has to exist before the
// first click.
KUI::KUITemplateManager* Kit() { return KUI::KUITemplateManager::Instance(); }

// Switches the button's whole scene object, not its interactable flag; an unset reference is
// passed over.
void SetActive(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->sceneObject()->SetActive(on);
}
}  // namespace

void KUIDemoManager::RegisterType() {
    using D = KUIDemoManager;
    // Every button is Required because OnStart dereferences each of them without a test.
    engine::Reflect<D>("KUIDemoManager")
        .Field("BT_TUTORIAL", &D::BT_TUTORIAL)
        .Required()
        .Field("BT_LVC", &D::BT_LVC)
        .Required()
        .Field("BT_GO", &D::BT_GO)
        .Required()
        .Field("BT_PB_show", &D::BT_PB_show)
        .Required()
        .Field("BT_PB_add", &D::BT_PB_add)
        .Required()
        .Field("BT_PB_hide", &D::BT_PB_hide)
        .Required()
        .Field("BT_PB_reset", &D::BT_PB_reset)
        .Required()
        .Field("BT_Lev_show", &D::BT_Lev_show)
        .Required()
        .Field("BT_Lev_add", &D::BT_Lev_add)
        .Required()
        .Field("BT_Lev_hide", &D::BT_Lev_hide)
        .Required()
        .Field("BT_Lev_reset", &D::BT_Lev_reset)
        .Required()
        .Field("BT_gratification", &D::BT_gratification)
        .Required()
        .Field("BT_completed", &D::BT_completed)
        .Required();
}

void KUIDemoManager::OnCreate() {
    // A second manager destroys its own object and returns before it can replace the instance that
    // was kept.
    if (instance && instance.Get() != this) {
        engine::Destroy(sceneObject());
        return;
    }
    instance = this;
    engine::KeepAcrossScenes(sceneObject());
}

// The engine has no frame-rate target or vertical-sync switch to set: the windowed loop paces
// itself.
void KUIDemoManager::OnStart() {
    SetProgressBarButtons(false);
    SetLevelLabelButtons(false);
    BT_TUTORIAL->clicked.Add(this, &KUIDemoManager::Tutorial);
    BT_LVC->clicked.Add(this, &KUIDemoManager::LevelCompleted);
    BT_GO->clicked.Add(this, &KUIDemoManager::GameLost);
    BT_PB_show->clicked.Add(this, &KUIDemoManager::ProgressBarShow);
    BT_PB_hide->clicked.Add(this, &KUIDemoManager::ProgressBarHide);
    BT_PB_reset->clicked.Add(this, &KUIDemoManager::ProgressBarReset);
    BT_PB_add->clicked.Add(this, &KUIDemoManager::ProgressBarAdd);
    BT_Lev_show->clicked.Add(this, &KUIDemoManager::LevelLabelShow);
    BT_Lev_hide->clicked.Add(this, &KUIDemoManager::LevelLabelHide);
    BT_Lev_reset->clicked.Add(this, &KUIDemoManager::LevelLabelReset);
    BT_Lev_add->clicked.Add(this, &KUIDemoManager::LevelLabelAdd);
    BT_gratification->clicked.Add(this, &KUIDemoManager::Gratification);
    BT_completed->clicked.Add(this, &KUIDemoManager::Completed);
}

void KUIDemoManager::SetProgressBarButtons(bool on) {
    SetActive(BT_PB_add, on);
    SetActive(BT_PB_reset, on);
    SetActive(BT_PB_hide, on);
}

void KUIDemoManager::SetLevelLabelButtons(bool on) {
    SetActive(BT_Lev_hide, on);
    SetActive(BT_Lev_reset, on);
    SetActive(BT_Lev_add, on);
}

void KUIDemoManager::Tutorial() { Kit()->ShowTutorial(); }
void KUIDemoManager::LevelCompleted() { Kit()->ShowLevelCompleted(engine::Random::Range(0, kLevelCompletedStarsLimit)); }
void KUIDemoManager::GameLost() { Kit()->ShowGameLost(); }

void KUIDemoManager::ProgressBarShow() {
    Kit()->ShowProgressBar(kProgressBarTarget);
    // The show call returns nothing, so the subscriber count is the sign that a progress bar was
    // built. Without one, the add, reset and hide buttons would have nothing to act on and stay
    // hidden.
    if (KUI::KUIActions::ShowProgressBarAction.Count() > 0) SetProgressBarButtons(true);
}
void KUIDemoManager::ProgressBarHide() {
    Kit()->HideProgressBar();
    if (KUI::KUIActions::HideProgressBarAction.Count() > 0) SetProgressBarButtons(false);
}
void KUIDemoManager::ProgressBarReset() { Kit()->ResetProgressBar(); }
// Five clicks of 5 points add up to the target of 25 that ProgressBarShow asks for.
void KUIDemoManager::ProgressBarAdd() { Kit()->AddPoints(kProgressBarStep); }

void KUIDemoManager::LevelLabelShow() {
    Kit()->ShowLevelLabel();
    if (KUI::KUIActions::ShowLevelLabelAction.Count() > 0) SetLevelLabelButtons(true);
}
void KUIDemoManager::LevelLabelHide() {
    Kit()->HideLevelLabel();
    if (KUI::KUIActions::HideLevelLabelAction.Count() > 0) SetLevelLabelButtons(false);
}
// The label's Reset rewrites its text itself, so no show call has to follow, unlike in
// LevelLabelAdd.
void KUIDemoManager::LevelLabelReset() { Kit()->ResetLevelLabel(); }
// The upgrade only stores the next number and leaves the text alone; the show that follows reads
// it back and writes the label. From a stored 6, the first call saves 7 and the second displays
// LEVEL 07. In the reverse order the label would still read LEVEL 06.
void KUIDemoManager::LevelLabelAdd() {
    Kit()->AddUpgradeLevelLabel();
    Kit()->ShowLevelLabel();
}

void KUIDemoManager::Gratification() { Kit()->ShowCicledCratification(); }
void KUIDemoManager::Completed() { Kit()->ShowCompletedGratification(); }

}  // namespace KUIDemo
