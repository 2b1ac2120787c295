/*
 * Keeps the bullet column in step with the magazine through static slots it listens to while
 * enabled. SetUpBullets fits the column to a magazine size and refills it, Remove spends the
 * lowest icon, and Reset brings all back; the last two change icons only through SetIconShown.
 * Slot objects decide which places exist in the column, while the icons inside them show which
 * bullets are left.
 */
#include "game/hud/UIProjectileCounter.h"

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/ui/VerticalLayout.h"
#include "game/core/signals/SharedValue.h"

namespace Korvel::GameUI {

namespace {

// Margins that keep a short magazine's icons centred on the column's frame.
constexpr engine::VerticalLayout::Padding kFullMargins{0, 0, 10, 10};
constexpr engine::VerticalLayout::Padding kFourMargins{0, 0, -8, 8};
constexpr engine::VerticalLayout::Padding kThreeMargins{0, 0, -30, 10};

// Switches the icon's parent, not the icon, so the icon's own shown or hidden state is left for
// SetIconShown to manage.
void SetSlotActive(const engine::Ref<engine::SceneObject>& icon, bool active) {
    if (!icon) return;
    if (engine::Transform* slot = icon->transform().parent()) slot->sceneObject()->SetActive(active);
}

}  // namespace

void UIProjectileCounter::RegisterType() {
    using C = UIProjectileCounter;
    engine::Reflect<C>("UIProjectileCounter")
        .Field("bulletsIM", &C::bulletsIM)
        .Field("Glow", &C::Glow)
        .Field("vLayout", &C::vLayout)
        .Field("infiniteProjectiles", &C::infiniteProjectiles)
        .Field("column", &C::column)
        .Field("challengeMode", &C::challengeMode)
        .Field("maxProjectiles", &C::maxProjectiles)
        .Method("SetUpBullets", &C::SetUpBullets)
        .Method("OnChallengeModeHandler", &C::OnChallengeModeHandler);
}

void UIProjectileCounter::OnEnable() {
    OnReset.Add(this, &UIProjectileCounter::Reset);
    OnRemove.Add(this, &UIProjectileCounter::Remove);
    OnGlowChange.Add(this, &UIProjectileCounter::SetGlow);
    OnSetUpBullets.Add(this, &UIProjectileCounter::SetUpBullets);
    if (challengeMode) {
        challengeToken_ = challengeMode->Register([this](bool on) { OnChallengeModeHandler(on); });
        // Applies the current value by hand, so the sign and the column are right as soon as the
        // component is enabled.
        OnChallengeModeHandler(challengeMode->Value());
    }
}

void UIProjectileCounter::OnDisable() {
    OnReset.Remove(this, &UIProjectileCounter::Reset);
    OnRemove.Remove(this, &UIProjectileCounter::Remove);
    OnGlowChange.Remove(this, &UIProjectileCounter::SetGlow);
    OnSetUpBullets.Remove(this, &UIProjectileCounter::SetUpBullets);
    if (challengeMode) challengeMode->Unregister(challengeToken_);
}

void UIProjectileCounter::SetUpBullets(int n) {
    engine::VerticalLayout::Padding margins = kFullMargins;
    // The previous gun may have dropped slots, so all come back before the new size is applied;
    // going from 3 to 5 needs this.
    for (const auto& icon : bulletsIM) SetSlotActive(icon, true);
    // Magazines of three and four drop the bottom slots; other sizes keep all five.
    auto dropFrom = [&](size_t first) {
        for (size_t i = first; i < bulletsIM.size(); ++i) SetSlotActive(bulletsIM[i], false);
    };
    if (n == 4) {
        margins = kFourMargins;
        dropFrom(4);
    } else if (n == 3) {
        margins = kThreeMargins;
        dropFrom(3);
    }
    if (vLayout) vLayout->padding = margins;
    // Must be set before Reset, which works out the counter from it.
    maxProjectiles = n;
    Reset();
}

void UIProjectileCounter::Reset() {
    // Already full, for example counter 4 with a magazine of 5, so the icons are left alone.
    if (counter + 1 == maxProjectiles) return;
    counter = maxProjectiles - 1;
    // Icons in dropped slots are switched on as well, but stay unseen because their slot is
    // inactive.
    for (int i = 0; i < int(bulletsIM.size()); ++i) SetIconShown(i, true);
}

void UIProjectileCounter::Remove() {
    // Challenge levels spend no icons. With a magazine of 3 the counter goes 2, 1, 0, -1, and
    // further calls do nothing.
    if (isChallenge || counter < 0) return;
    SetIconShown(counter, false);
    --counter;
}

void UIProjectileCounter::SetGlow(bool glowing) {
    if (Glow) Glow->SetActive(glowing);
}

void UIProjectileCounter::OnChallengeModeHandler(bool challenge) {
    isChallenge = challenge;
    if (infiniteProjectiles) infiniteProjectiles->SetActive(challenge);
    if (column) column->SetActive(!challenge);
}

// An icon with an animator pops in when shown and plays "hide" on its way out (its clip ends by
// deactivating it); "idle" brings back one caught in the middle of leaving.
void UIProjectileCounter::SetIconShown(int index, bool shown) {
    // A magazine larger than the column gives indices with no icon: with 7 bullets and five icons,
    // the first two removals (6 and 5) change nothing on screen.
    if (index < 0 || index >= int(bulletsIM.size()) || !bulletsIM[size_t(index)]) return;
    engine::SceneObject* icon = bulletsIM[size_t(index)].Get();
    auto* animator = icon->Get<engine::Animator>();
    // Sized on first use and whenever the icon list changes length, which also forgets any exit in
    // progress.
    if (hiding_.size() != bulletsIM.size()) hiding_.assign(bulletsIM.size(), false);
    bool wasHiding = hiding_[size_t(index)];
    hiding_[size_t(index)] = false;
    if (shown) {
        // An icon whose exit has finished is inactive and only needs switching on. One still
        // active but leaving needs the trigger, and one simply on display is not disturbed.
        if (!icon->activeSelf())
            icon->SetActive(true);
        else if (animator && wasHiding)
            animator->SetTrigger(kIdleTrigger);
        return;
    }
    // The exit is played only where it can run; without an animator, or under an inactive parent
    // such as a hidden column, the icon is switched off directly.
    if (animator && icon->activeInHierarchy()) {
        animator->SetTrigger(kHideTrigger);
        hiding_[size_t(index)] = true;
    } else {
        icon->SetActive(false);
    }
}

}  // namespace Korvel::GameUI
