/*
 * Drives the level label from the KUIActions slots and keeps its number in the preference store.
 * Show loads the stored number, writes the text and fades it in, while UpdateLevel and ForceLevel
 * only store a new number, which becomes visible at the next Show. Challenge mode hides the label
 * through its scale, independently of the alpha that the fades use.
 */
#include "game/ui_kit/KUILevelManager.h"

#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/signals/SharedValue.h"
#include "game/ui_kit/KUIActions.h"

namespace KUI {

void KUILevelManager::RegisterType() {
    using C = KUILevelManager;
    engine::Reflect<C>("KUILevelManager")
        .Field("colorsText", &C::colorsText)
        .Field("textLevel", &C::textLevel)
        .Required()
        .Field("speedAnimation", &C::speedAnimation)
        .Field("challengeMode", &C::challengeMode)
        .Method("OnChallengeModeHandler", &C::OnChallengeModeHandler);
}

void KUILevelManager::OnEnable() {
    KUIActions::ShowLevelLabelAction.Add(this, &KUILevelManager::Show);
    KUIActions::HideLevelLabelAction.Add(this, &KUILevelManager::Hide);
    KUIActions::UpgradeLevelLabelAction.Add(this, &KUILevelManager::UpdateLevel);
    KUIActions::ResetLevelLabelAction.Add(this, &KUILevelManager::Reset);
    KUIActions::ForceLevelLabel.Add(this, &KUILevelManager::ForceLevel);
    if (challengeMode) {
        // The callback captures this, so the token is kept for OnDisable to unregister it.
        challengeToken_ = challengeMode->Register([this](bool on) { OnChallengeModeHandler(on); });
        // Applies the present value at once, for a challenge that was already on when the label
        // was enabled.
        OnChallengeModeHandler(challengeMode->Value());
    }
}

void KUILevelManager::OnDisable() {
    KUIActions::ShowLevelLabelAction.Remove(this, &KUILevelManager::Show);
    KUIActions::HideLevelLabelAction.Remove(this, &KUILevelManager::Hide);
    KUIActions::UpgradeLevelLabelAction.Remove(this, &KUILevelManager::UpdateLevel);
    KUIActions::ResetLevelLabelAction.Remove(this, &KUILevelManager::Reset);
    KUIActions::ForceLevelLabel.Remove(this, &KUILevelManager::ForceLevel);
    if (challengeMode) challengeMode->Unregister(challengeToken_);
}

void KUILevelManager::SetSettings(KUILevel::COLOR_LEVEL colorLevel) {
    // The first colour after NULL_ takes entry 0. The index is used only after NULL_ has been
    // ruled out.
    size_t index = size_t(colorLevel) - 1;
    if (!textLevel || colorLevel == KUILevel::COLOR_LEVEL::NULL_) return;
    if (index < colorsText.size()) textLevel->color = colorsText[index];
    // Must follow the colour copy, which would overwrite the alpha. It also runs when the list has
    // no entry for the colour.
    textLevel->color.a = 0;
}

// Pads to two digits: 7 gives LEVEL 07, 12 gives LEVEL 12.
std::string KUILevelManager::LabelFor(int level) {
    return std::string("LEVEL ") + (level <= 9 ? "0" : "") + std::to_string(level);
}

void KUILevelManager::UpdateTextUI() {
    if (textLevel) textLevel->text = LabelFor(currentLevel);
}

void KUILevelManager::Show() {
    currentLevel = engine::Prefs::GetInt(kLevelKey, 1);
    UpdateTextUI();
    FadeTo(1);
}

void KUILevelManager::Hide() { FadeTo(0); }

void KUILevelManager::UpdateLevel() {
    // Counts on from the member, not from the store, so Show must have loaded the stored level
    // beforehand.
    ++currentLevel;
    engine::Prefs::SetInt(kLevelKey, currentLevel);
}

void KUILevelManager::ForceLevel(int level) {
    currentLevel = level;
    engine::Prefs::SetInt(kLevelKey, currentLevel);
}

void KUILevelManager::Reset() {
    currentLevel = 1;
    engine::Prefs::SetInt(kLevelKey, currentLevel);
    UpdateTextUI();
}

void KUILevelManager::OnChallengeModeHandler(bool isChallenge) {
    if (textLevel) textLevel->transform().SetLocalScale(isChallenge ? engine::Vec3::Zero() : engine::Vec3::One());
}

void KUILevelManager::FadeTo(float alpha) {
    engine::Text* text = textLevel.Get();
    if (!text) return;
    // Ends a fade still running on this text, so that a Hide soon after a Show does not leave two
    // tweens writing the same alpha.
    engine::Tweens::KillTarget(text);
    engine::Tweens::To([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, alpha, speedAnimation)
        .SetTarget(text);
}

}  // namespace KUI
