/*
 * Runs a show of the skin screen as a chain: the group fades in after a delay, the end of that
 * fade starts the bar and the percentage, and the end of the fill either turns the continue button
 * on or starts the routine that reveals the skin. The chain's tweens are targeted to the component
 * and the routine is kept in reveal_, so a hide or a new show can cut it at the step it has
 * reached. The buttons only raise hub actions; the hub's hide actions then come back here and
 * change the screen.
 */
#include "game/ui_kit/SkinProgressionManager.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/boot/FadeScreenManager.h"
#include "game/ui_kit/KUIActions.h"

using KUI::KUIActions;

namespace {

engine::Tween FadeGroup(engine::UIGroup* g, float to, float seconds) {
    return engine::Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, seconds).SetTarget(g);
}

}  // namespace

// 0.125 gives 12.5 and so "12%", 0.375 gives 37.5 and so "38%". There is no cap: 1.2 reads "120%".
std::string SkinProgressionManager::PercentText(float value) {
    return std::to_string(std::lrint(double(value) * 100.0)) + "%";
}

void SkinProgressionManager::OnCreate() {
    skinContainer->sceneObject()->SetActive(false);
    group = sceneObject()->Get<engine::UIGroup>();
    engine::Transform* bar = fillable->transform().parent();
    background = bar ? bar->sceneObject()->Get<engine::UIGroup>() : nullptr;
    continueGroup = buttonContinue->sceneObject()->Get<engine::UIGroup>();
    getGroup = buttonGet->sceneObject()->Get<engine::UIGroup>();
    if (group) {
        group->alpha = 0;
        group->blocksTouches = false;  // a hidden screen lets the game have the pointer
    }
    buttonGet->interactable = false;
    buttonContinue->interactable = false;
    // shown_ is still false here, so this deactivates the continue button until the first show.
    UpdateContinueVisibility();
    buttonGet->clicked.Add(this, &SkinProgressionManager::OnGet);
    buttonLoseSkin->clicked.Add(this, &SkinProgressionManager::OnLose);
    buttonContinue->clicked.Add(this, &SkinProgressionManager::OnContinue);
}

void SkinProgressionManager::OnEnable() {
    KUIActions::ShowSkinProgression.Add(this, &SkinProgressionManager::ShowProgression);
    KUIActions::HideSkinProgression.Add(this, &SkinProgressionManager::HideProgression);
    KUIActions::HideSkin.Add(this, &SkinProgressionManager::HideSkinProcedure);
    KUIActions::ShowLevelCompleteAction.Add(this, &SkinProgressionManager::OnPopupShown);
    KUIActions::HideLevelCompleteAction.Add(this, &SkinProgressionManager::OnPopupHidden);
    KUIActions::ClearLevelEndScreensAction.Add(this, &SkinProgressionManager::Clear);
}

void SkinProgressionManager::OnDisable() {
    KUIActions::ShowSkinProgression.Remove(this, &SkinProgressionManager::ShowProgression);
    KUIActions::HideSkinProgression.Remove(this, &SkinProgressionManager::HideProgression);
    KUIActions::HideSkin.Remove(this, &SkinProgressionManager::HideSkinProcedure);
    KUIActions::ShowLevelCompleteAction.Remove(this, &SkinProgressionManager::OnPopupShown);
    KUIActions::HideLevelCompleteAction.Remove(this, &SkinProgressionManager::OnPopupHidden);
    KUIActions::ClearLevelEndScreensAction.Remove(this, &SkinProgressionManager::Clear);
}

// With the default delay and duration of 0.5 s the group starts to fade in at 0.5 s and is full at
// 1.0 s, and the bar is filled at 1.5 s. With a skin, the reveal waits until 2.0 s and has scaled
// up by 2.5 s.
void SkinProgressionManager::ShowProgression(float from, float to, const engine::Sprite* skin) {
    engine::Tweens::KillTarget(this);
    engine::Tweens::KillTarget(transform());
    // A reveal left waiting from an earlier show would otherwise bring its skin up during this
    // one.
    StopRoutine(reveal_);
    shown_ = true;
    buttonLoseSkin->sceneObject()->SetActive(false);
    group->alpha = 0;
    group->blocksTouches = true;
    if (background) {
        engine::Tweens::KillTarget(background);
        background->alpha = 1;
    }
    // Both buttons end up faded out and not interactable. Each call also changes the other
    // button's touch blocking, so the second call decides it: the continue group blocks touches,
    // the get group does not.
    GetState(false);
    ContinueState(false);
    skinContainer->sceneObject()->SetActive(false);
    skinContainer->transform().SetLocalScale({0, 0, 1});
    fillable->fillAmount = from;
    Precentage->text = PercentText(from);
    if (emoticonsContainer) emoticonsContainer->SetActive(true);

    transform().SetLocalScale(engine::Vec3::One());
    // Two yoyo loops take the scale from 1 to kPulseScale and back to 1.
    engine::Tweens::ScaleTo(transform(), {kPulseScale, kPulseScale, 1}, duration).SetLoops(2, engine::LoopType::Yoyo);
    engine::Ref<SkinProgressionManager> self(this);
    // Retargeted from the group to the component, so that KillTarget(this) also stops this delayed
    // fade and the fill that its completion would start.
    FadeGroup(group, 1, duration).SetDelay(delay).SetTarget(this).OnComplete([self, from, to, skin] {
        if (!self) return;
        self->Fill(to, skin);
        engine::Text* label = &*self->Precentage;
        // The label holds text, not a number to read back, so the getter supplies the fixed start
        // value. It takes as long as the bar, which keeps the two in step.
        engine::Tweens::To([from] { return from; }, [label](float v) { label->text = PercentText(v); }, to,
                           kFillSeconds)
            .SetTarget(self.Get());
    });
}

void SkinProgressionManager::Fill(float to, const engine::Sprite* skin) {
    engine::UIImage* bar = &*fillable;
    engine::Ref<SkinProgressionManager> self(this);
    // The bar stops at full even when the progress goes past it: for a target of 1.2 the bar ends
    // at 1 while the label counts on to 120%.
    engine::Tweens::To([bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, std::fmin(to, 1.0f),
                       kFillSeconds)
        .SetTarget(this)
        .OnComplete([self, skin] {
            if (!self) return;
            // The skin pointer alone picks the branch, not the fill amount: without a skin even a
            // full bar leads to the continue button.
            if (!skin) {
                self->ContinueState(true);
                return;
            }
            self->reveal_ = self->StartRoutine(self->ShowSkin(skin));
            // The lose button comes up at once, while the get button waits for ShowSkin, so the
            // skin can be passed over before it is seen.
            self->buttonLoseSkin->sceneObject()->SetActive(true);
            if (auto* animator = self->buttonLoseSkin->sceneObject()->Get<engine::Animator>())
                animator->SetTrigger(kLosePlayTrigger);
        });
}

// The sprite is set while the container is still inactive. After the delay the bar's background
// fades out as the skin grows from the zero scale set by ShowProgression; OutBack carries it a
// little past full size before it settles.
engine::Routine SkinProgressionManager::ShowSkin(const engine::Sprite* skin) {
    skinPreview->sprite = skin;
    co_await engine::WaitSeconds(delay);
    HideBackground();
    if (emoticonsContainer) emoticonsContainer->SetActive(false);
    skinContainer->sceneObject()->SetActive(true);
    engine::Tweens::ScaleTo(skinContainer->transform(), {1, 1, 1}, duration).SetEase(engine::Ease::OutBack);
    GetState(true);
}

void SkinProgressionManager::HideBackground() {
    if (background) FadeGroup(background, 0, duration);
}

// Whatever `on` is, the get button stops being interactable, and GetState does the same to the
// continue button, so the two cannot be pressable together. Only this button's own group is faded;
// the other keeps its alpha.
void SkinProgressionManager::ContinueState(bool on) {
    if (continueGroup) {
        engine::Tweens::KillTarget(continueGroup);
        FadeGroup(continueGroup, on ? 1.0f : 0.0f, duration);
        continueGroup->blocksTouches = true;
    }
    buttonContinue->interactable = on;
    buttonGet->interactable = false;
    if (getGroup) getGroup->blocksTouches = false;
    UpdateContinueVisibility();
}

void SkinProgressionManager::GetState(bool on) {
    if (getGroup) {
        engine::Tweens::KillTarget(getGroup);
        FadeGroup(getGroup, on ? 1.0f : 0.0f, duration);
        getGroup->blocksTouches = true;
    }
    buttonGet->interactable = on;
    buttonContinue->interactable = false;
    if (continueGroup) continueGroup->blocksTouches = false;
}

void SkinProgressionManager::HideProgression() {
    // A screen closed while its bar fills or before its skin comes up goes no further: no
    // skin offer on a screen on its way out.
    engine::Tweens::KillTarget(this);
    StopRoutine(reveal_);
    engine::Tweens::KillTarget(group);
    // The fade out starts from full alpha even if the screen was only partly faded in. The group
    // goes on blocking touches until the fade completes.
    group->alpha = 1;
    engine::UIGroup* g = group;
    FadeGroup(group, 0, duration).OnComplete([g] { g->blocksTouches = false; });
    // Nothing on a screen on its way out may still be pressed (the bot presses what it finds).
    shown_ = false;
    buttonGet->interactable = false;
    buttonLoseSkin->sceneObject()->SetActive(false);
    UpdateContinueVisibility();
}

// HideProgression is called for its state changes; the fade it starts is then killed. Its
// completion may therefore not run, so touch blocking is lifted here by hand.
void SkinProgressionManager::Clear() {
    if (shown_) HideProgression();
    engine::Tweens::KillTarget(group);
    group->alpha = 0;
    group->blocksTouches = false;
}

// The lose button is up before ShowSkin's delay ends, so the reveal may still be waiting and has
// to be stopped, or the skin would appear after it was turned down.
void SkinProgressionManager::HideSkinProcedure() {
    StopRoutine(reveal_);
    skinContainer->sceneObject()->SetActive(false);
    buttonLoseSkin->sceneObject()->SetActive(false);
    ContinueState(true);
}

// Passing the bar's own sprite as the skin takes the run down the reveal branch.
void SkinProgressionManager::TestShowProgression() { ShowProgression(0, 1, fillable->sprite); }
void SkinProgressionManager::TestHideProgression() { HideProgression(); }

// Nothing on the screen changes here: it stays as it is until HideSkin is raised.
void SkinProgressionManager::OnGet() {
    if (!KUIActions::GetSkin.IsEmpty()) KUIActions::GetSkin.Raise();
}

void SkinProgressionManager::OnLose() {
    if (!KUIActions::LoseSkin.IsEmpty()) KUIActions::LoseSkin.Raise();
}

// The last action also reaches this component's own OnPopupHidden, which is what closes the
// screen.
void SkinProgressionManager::OnContinue() {
    Korvel::FadeScreen::FadeScreenManager::OnFade.Raise();
    KUIActions::WinContinueButtonPressedAction.Raise();
    KUIActions::HideLevelCompleteAction.Raise();
}

void SkinProgressionManager::OnPopupShown(int) {
    popupUp_ = true;
    UpdateContinueVisibility();
}

void SkinProgressionManager::OnPopupHidden() {
    popupUp_ = false;
    // Hiding always restarts from full alpha, so a screen already gone is left alone rather than
    // flashed up again.
    if (shown_) HideProgression();
    UpdateContinueVisibility();
}

// This sets only whether the button is active. While the bar fills it can be active and still be
// faded out and not interactable, until ContinueState(true).
void SkinProgressionManager::UpdateContinueVisibility() {
    buttonContinue->sceneObject()->SetActive(shown_ && !popupUp_);
}

void SkinProgressionManager::RegisterType() {
    using C = SkinProgressionManager;
    // Required applies to the field named just before it. emoticonsContainer goes without, and the
    // code tests it for null before each use.
    engine::Reflect<C>("SkinProgressionManager")
        .Field("emoticonsContainer", &C::emoticonsContainer)
        .Field("fillable", &C::fillable)
        .Required()
        .Field("skinContainer", &C::skinContainer)
        .Required()
        .Field("skinPreview", &C::skinPreview)
        .Required()
        .Field("buttonContinue", &C::buttonContinue)
        .Required()
        .Field("buttonGet", &C::buttonGet)
        .Required()
        .Field("buttonLoseSkin", &C::buttonLoseSkin)
        .Required()
        .Field("Precentage", &C::Precentage)
        .Required()
        .Field("delay", &C::delay)
        .Field("duration", &C::duration)
        .Method("HideProgression", &C::HideProgression)
        .Method("TestShowProgression", &C::TestShowProgression)
        .Method("TestHideProgression", &C::TestHideProgression);
}
