/*
 * Drives a row of dots by tweening their scales: zero is unlit, one is lit. Hub actions enter
 * through the private On... handlers, which combine the public steps in a fixed order. currentDot
 * is the index of the dot lit last, so the row starts with dot 0 lit and each point moves on by
 * one. When the count passes dotsToReach, AddPoints raises the reset action instead of resetting
 * directly, and OnResetAction does the work.
 */
#include "game/ui_kit/DotProgressbarManager.h"

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "game/ui_kit/KUIActions.h"

namespace KUI {

namespace {

constexpr float kFirstDotDelay = 0.5f;
constexpr float kDotAfterResetDelay = 0.8f;
constexpr float kRippleStep = 0.1f;
constexpr float kShrinkSeconds = 0.3f;

}  // namespace

void DotProgressbarManager::RegisterType() {
    using C = DotProgressbarManager;
    engine::Reflect<C>("DotProgressbarManager")
        .Field("progressContainerImage", &C::progressContainerImage)
        .Required()
        .Field("containersSprites", &C::containersSprites)
        .Field("container", &C::container)
        .Required()
        .Field("animator", &C::animator)
        .Field("dots", &C::dots)
        .Field("speedPointsAnimation", &C::speedPointsAnimation);
}

void DotProgressbarManager::OnEnable() {
    KUIActions::ShowProgressBarAction.Add(this, &DotProgressbarManager::OnShowAction);
    KUIActions::HideProgressBarAction.Add(this, &DotProgressbarManager::OnHideAction);
    KUIActions::AddPointsAction.Add(this, &DotProgressbarManager::AddPoints);
    KUIActions::ResetProgressBarAction.Add(this, &DotProgressbarManager::OnResetAction);
}

void DotProgressbarManager::OnDisable() {
    KUIActions::ShowProgressBarAction.Remove(this, &DotProgressbarManager::OnShowAction);
    KUIActions::HideProgressBarAction.Remove(this, &DotProgressbarManager::OnHideAction);
    KUIActions::AddPointsAction.Remove(this, &DotProgressbarManager::AddPoints);
    KUIActions::ResetProgressBarAction.Remove(this, &DotProgressbarManager::OnResetAction);
}

void DotProgressbarManager::OnShowAction(int target) {
    SetValues(target);
    Show(dotsToReach);
}

// The order matters: Hide leaves dot 0 at full scale with a tween to zero, and Reset then finds it
// lit and replaces that tween with its own ripple shrink.
void DotProgressbarManager::OnHideAction() {
    Hide();
    Reset();
}

void DotProgressbarManager::OnResetAction() {
    Reset();
    ShowOneDotAfterReset();
}

void DotProgressbarManager::SetSettings(Progressbar::COLOR_DOTTED colorDotted) {
    if (progressContainerImage && size_t(colorDotted) < containersSprites.size())
        progressContainerImage->sprite = containersSprites[size_t(colorDotted)];
}

// Any running tween is stopped and the scale zeroed first, so the bounce starts from nothing. An
// index past the row is ignored.
void DotProgressbarManager::Grow(size_t index, float delay) {
    if (index >= dots.size() || !dots[index]) return;
    engine::Transform& dot = dots[index]->transform();
    engine::Tweens::KillTarget(dot);
    dot.SetLocalScale(engine::Vec3::Zero());
    engine::Tweens::ScaleTo(dot, 1.0f, speedPointsAnimation).SetEase(engine::Ease::OutBounce).SetDelay(delay);
}

void DotProgressbarManager::SetValues(int) {
    currentDot = 0;
    Grow(0, kFirstDotDelay);
    for (size_t i = 1; i < dots.size(); ++i)
        if (dots[i]) dots[i]->transform().SetLocalScale(engine::Vec3::Zero());
}

void DotProgressbarManager::Show(int) {
    dotsToReach = kDotsToReach;
    if (container) container->SetActive(true);
}

// The amount is ignored; each call counts as one point. From 0 the first call lights dots[1], and
// with dotsToReach at 4 the fifth call makes currentDot 5 and raises the reset.
void DotProgressbarManager::AddPoints(int) {
    ++currentDot;
    if (currentDot > dotsToReach) {
        KUIActions::ResetProgressBarAction.Raise();
        return;
    }
    Grow(size_t(currentDot), 0);
}

void DotProgressbarManager::Reset() {
    currentDot = 0;
    float delay = 0;
    // The delay grows in the loop header, so a skipped dot still uses up its 0.1 s slot. With four
    // dots, indices 3 to 0 wait 0, 0.1, 0.2 and 0.3 s.
    for (size_t i = dots.size(); i-- > 0; delay += kRippleStep) {
        if (!dots[i]) continue;
        engine::Transform& dot = dots[i]->transform();
        if (dot.localScale().x == 0) continue;
        engine::Tweens::KillTarget(dot);
        engine::Tweens::ScaleTo(dot, 0.0f, kShrinkSeconds).SetEase(engine::Ease::Linear).SetDelay(delay);
    }
}

// Does not stop running tweens, since that would cancel the shrink Reset has just queued. With
// four dots, dot 0 finishes shrinking at 0.3 + 0.3 = 0.6 s, before this growth starts at 0.8 s.
void DotProgressbarManager::ShowOneDotAfterReset() {
    if (dots.empty() || !dots[0]) return;
    engine::Tweens::ScaleTo(dots[0]->transform(), 1.0f, speedPointsAnimation)
        .SetEase(engine::Ease::OutBounce)
        .SetDelay(kDotAfterResetDelay);
}

void DotProgressbarManager::Hide() {
    if (animator)
        animator->SetTrigger("out");
    else if (container)
        container->SetActive(false);
    currentDot = 0;
    if (dots.empty() || !dots[0]) return;
    engine::Transform& dot = dots[0]->transform();
    engine::Tweens::KillTarget(dot);
    dot.SetLocalScale(engine::Vec3::One());
    engine::Tweens::ScaleTo(dot, 0.0f, speedPointsAnimation).SetEase(engine::Ease::OutBounce).SetDelay(kFirstDotDelay);
}

}  // namespace KUI
