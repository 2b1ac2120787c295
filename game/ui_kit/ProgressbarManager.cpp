/*
 * Turns a score into a bar fill and the position of a marker that travels along the bar with
 * particles. SetValues divides the bar into equal steps for a target score, and AddPoints
 * multiplies those steps by the total score to get both tween goals. Showing sets the values
 * before activating the container; hiding also resets the score. Fill and marker are separate
 * tweens of the same duration, and each one is killed before its successor starts.
 */
#include "game/ui_kit/ProgressbarManager.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "game/ui_kit/KUIActions.h"

namespace KUI {

void ProgressbarManager::RegisterType() {
    using C = ProgressbarManager;
    // The animator may be left out, since Hide then switches the container off instead.
    engine::Reflect<C>("ProgressbarManager")
        .Field("progressContainerImage", &C::progressContainerImage)
        .Required()
        .Field("progressImageFill", &C::progressImageFill)
        .Required()
        .Field("containersSprites", &C::containersSprites)
        .Field("fillbarSprites", &C::fillbarSprites)
        .Field("startPointSpike", &C::startPointSpike)
        .Required()
        .Field("endPointSpike", &C::endPointSpike)
        .Required()
        .Field("particleTransform", &C::particleTransform)
        .Required()
        .Field("particles", &C::particles)
        .Field("container", &C::container)
        .Required()
        .Field("animator", &C::animator)
        .Field("speedPointsAnimation", &C::speedPointsAnimation)
        .Field("offsetStartXSpike", &C::offsetStartXSpike);
}

void ProgressbarManager::OnEnable() {
    KUIActions::ShowProgressBarAction.Add(this, &ProgressbarManager::OnShowAction);
    KUIActions::HideProgressBarAction.Add(this, &ProgressbarManager::OnHideAction);
    KUIActions::AddPointsAction.Add(this, &ProgressbarManager::AddPoints);
    KUIActions::ResetProgressBarAction.Add(this, &ProgressbarManager::Reset);
}

void ProgressbarManager::OnDisable() {
    KUIActions::ShowProgressBarAction.Remove(this, &ProgressbarManager::OnShowAction);
    KUIActions::HideProgressBarAction.Remove(this, &ProgressbarManager::OnHideAction);
    KUIActions::AddPointsAction.Remove(this, &ProgressbarManager::AddPoints);
    KUIActions::ResetProgressBarAction.Remove(this, &ProgressbarManager::Reset);
}

// A target of zero or less still shows the bar, but with the steps and score it had before.
void ProgressbarManager::OnShowAction(int target) {
    SetValues(target);
    Show(target);
}

void ProgressbarManager::OnHideAction() {
    Hide();
    Reset();
}

// The enum values serve directly as list indices; one outside the list leaves the current sprite
// in place.
void ProgressbarManager::SetSettings(Progressbar::COLOR_BAR colorBar, Progressbar::COLOR_BASE colorBase) {
    if (progressContainerImage && size_t(colorBase) < containersSprites.size())
        progressContainerImage->sprite = containersSprites[size_t(colorBase)];
    if (progressImageFill && size_t(colorBar) < fillbarSprites.size())
        progressImageFill->sprite = fillbarSprites[size_t(colorBar)];
}

void ProgressbarManager::SetValues(int target) {
    // Guards the divisions below against zero.
    if (target <= 0) return;
    scoreToReach = target;
    currentScore = 0;
    // With a target of 20 and spike points at x -100 and 100, one point is 0.05 of the fill and 10
    // units of marker travel.
    fillAmountSinglePoint = 1.0f / float(target);
    if (startPointSpike && endPointSpike)
        xSpikeAmountSinglePoint =
            std::abs(endPointSpike->transform().localPosition().x - startPointSpike->transform().localPosition().x) / float(target);
    // The offset shifts the whole path, not its length: with those points and an offset of 10, the
    // marker runs from -110 to 90.
    if (startPointSpike) posStart = startPointSpike->transform().localPosition() - engine::Vec3{offsetStartXSpike, 0, 0};
    if (particleTransform) particleTransform->transform().SetLocalPosition(posStart);
    StopParticles();
}

void ProgressbarManager::Show(int) {
    if (container) container->SetActive(true);
}

void ProgressbarManager::AddPoints(int pointsToAdd) {
    if (currentScore >= scoreToReach) return;
    // Caps the score at the target: 18 plus 5 with a target of 20 gives 20, a fill of 1. Later
    // points are ignored until a reset or a new target.
    currentScore = std::min(currentScore + pointsToAdd, scoreToReach);
    if (particleTransform) {
        engine::Transform* marker = &particleTransform->transform();
        // Two tweens on one marker would fight over its x. Stopping one midway loses no points,
        // because the new goal comes from the total score and not from where the marker stands.
        engine::Tweens::KillTarget(*marker);
        engine::Tweens::LocalMoveXTo(*marker, posStart.x + xSpikeAmountSinglePoint * float(currentScore),
                                     speedPointsAnimation)
            .OnStart([this] {
                for (const auto& p : particles)
                    if (p) p->Play();
            })
            .OnComplete([this] { StopParticles(); });
    }
    FillTo(fillAmountSinglePoint * float(currentScore));
}

// With an animator, the container is not switched off here; only the "out" trigger is set.
void ProgressbarManager::Hide() {
    if (animator)
        animator->SetTrigger("out");
    else if (container)
        container->SetActive(false);
}

// The marker jumps back to its start while the fill glides down to zero. The target and step sizes
// are kept, so the same bar can be filled again.
void ProgressbarManager::Reset() {
    currentScore = 0;
    StopParticles();
    if (particleTransform) {
        engine::Transform* marker = &particleTransform->transform();
        engine::Tweens::KillTarget(*marker);
        marker->SetLocalPosition(posStart);
    }
    if (progressImageFill && progressImageFill->fillAmount != 0) FillTo(0);
}

void ProgressbarManager::StopParticles() {
    for (const auto& p : particles)
        if (p) p->Stop();
}

// Starts from the fill currently on screen, so an interrupted change carries on without a jump.
void ProgressbarManager::FillTo(float amount) {
    engine::UIImage* fill = progressImageFill.Get();
    if (!fill) return;
    engine::Tweens::KillTarget(fill);
    // This tween works through two lambdas, so SetTarget ties it to the image; without that, the
    // KillTarget above could not find it next time.
    engine::Tweens::To([fill] { return fill->fillAmount; }, [fill](float a) { fill->fillAmount = a; }, amount,
                       speedPointsAnimation)
        .SetTarget(fill);
}

}  // namespace KUI
