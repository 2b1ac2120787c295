/*
 * Opens and closes two panels through one shared pair of methods: the public calls only choose
 * which container, widgets, light and flag to hand to Open or Close. The gun is read from
 * GunsManager's TrialGun at the moment of opening, so it has to be set before a panel is shown.
 * The first panel to open holds the player's input, and it is given back once neither open flag is
 * set.
 */
#include "game/economy/UITrial.h"

#include <cctype>

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunsManager.h"
#include "game/player/input/InputManager.h"

namespace {
constexpr const char* kDisable = "disable";
}  // namespace

void UITrial::RegisterType() {
    engine::Reflect<UITrial>("UITrial")
        .Field("containerTry", &UITrial::containerTry)
        .Required()
        .Field("containerKeep", &UITrial::containerKeep)
        .Required()
        .Field("AC_light", &UITrial::AC_light)
        .Field("AC_lightKeep", &UITrial::AC_lightKeep)
        .Field("gunIconTry", &UITrial::gunIconTry)
        .Field("gunIconKeep", &UITrial::gunIconKeep)
        .Field("gunNameTry", &UITrial::gunNameTry)
        .Field("gunNameKeep", &UITrial::gunNameKeep)
        .Field("bulletsTry", &UITrial::bulletsTry)
        .Field("bulletsKeep", &UITrial::bulletsKeep)
        .Method("ShowTry", &UITrial::ShowTry)
        .Method("ShowKeep", &UITrial::ShowKeep)
        .Method("Hide", &UITrial::Hide)
        .Method("NoThankTrY", &UITrial::NoThankTrY)
        .Method("NOThanksKeepGUN", &UITrial::NOThanksKeepGUN);
}

void UITrial::OnCreate() {
    if (containerTry) containerTry->SetActive(false);
    if (containerKeep) containerKeep->SetActive(false);
}

// Drops both flags without playing a close, then gives the input back; otherwise the input manager
// would stay inhibited with no panel left to release it.
void UITrial::OnDisable() {
    tryOpen_ = keepOpen_ = false;
    ReleaseInput();
}

std::string UITrial::DisplayName(const GunObject& gun) {
    const std::string& path = gun.gunTemplate.path();
    // With no slash, npos + 1 wraps to 0 and the whole path is taken as the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // A space goes in only between a lower-case letter and a capital, so "AK47Gold" becomes
        // "AK47GOLD": neither A nor 7 counts as lower case. The unsigned char casts matter because
        // the ctype functions are undefined for negative values.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]))) out += ' ';
        out += char(std::toupper(c));
    }
    return out;
}

void UITrial::ShowTry() {
    Open(containerTry.Get(), gunIconTry.Get(), gunNameTry.Get(), bulletsTry.Get(), tryOpen_);
}

void UITrial::ShowKeep() {
    Open(containerKeep.Get(), gunIconKeep.Get(), gunNameKeep.Get(), bulletsKeep.Get(), keepOpen_);
}

void UITrial::Hide() {
    if (tryOpen_) Close(containerTry.Get(), AC_light.Get(), tryOpen_);
    if (keepOpen_) Close(containerKeep.Get(), AC_lightKeep.Get(), keepOpen_);
}

void UITrial::NoThankTrY() { Close(containerTry.Get(), AC_light.Get(), tryOpen_); }

void UITrial::NOThanksKeepGUN() { Close(containerKeep.Get(), AC_lightKeep.Get(), keepOpen_); }

void UITrial::Open(engine::SceneObject* container, engine::UIImage* icon, engine::Text* name, engine::Text* bullets,
                   bool& open) {
    // Leaving before the flag is set means a missing panel never holds the input.
    if (!container) return;
    GunsManager* guns = GunsManager::InstanceOrNull();
    // Without a trial gun the panel still opens, with whatever its widgets last held.
    if (const GunObject* gun = guns ? guns->TrialGun : nullptr) {
        if (icon && !gun->iconOn.empty()) icon->sprite = engine::Sprite::Load(gun->iconOn);
        if (name) name->text = DisplayName(*gun);
        if (bullets) bullets->text = "x" + std::to_string(gun->MaxBullets);
    }
    // A panel still playing its close is started over: deactivating resets its animators, the
    // light's among them.
    if (container->activeSelf()) container->SetActive(false);
    container->SetActive(true);
    // Undoes the lock set by Close, without which a reopened panel would ignore taps.
    if (auto* group = container->Get<engine::UIGroup>()) group->interactable = true;
    open = true;
    HoldInput();
}

void UITrial::Close(engine::SceneObject* container, engine::Animator* light, bool& open) {
    // This is a reference to tryOpen_ or keepOpen_, so it must be cleared before the test at the
    // end reads both.
    open = false;
    if (light) light->SetTrigger(kDisable);
    if (container) {
        // No second tap on a closing panel: a refusal counts once.
        if (auto* group = container->Get<engine::UIGroup>()) group->interactable = false;
        auto* animator = container->Get<engine::Animator>();
        // The trigger is used only where the animator is active; otherwise the panel is switched
        // off at once.
        if (animator && container->activeInHierarchy())
            animator->SetTrigger(kDisable);
        else
            container->SetActive(false);
    }
    if (!tryOpen_ && !keepOpen_) ReleaseInput();
}

// A finger held when the panel came up lets go of its aim, and no new one starts under it.
void UITrial::HoldInput() {
    InputManager* input = InputManager::InstanceOrNull();
    // A second panel must not save the switch again: it would record the true set here, and the
    // release would then leave the input inhibited.
    if (!input || inputHeld_) return;
    inhibitedBefore_ = input->inhibited;
    input->inhibited = true;
    input->status = InputManager::Status::Listening;
    inputHeld_ = true;
}

void UITrial::ReleaseInput() {
    if (!inputHeld_) return;
    inputHeld_ = false;
    // The earlier value is restored rather than false, so an inhibition that was already there
    // survives the panel.
    if (InputManager* input = InputManager::InstanceOrNull()) input->inhibited = inhibitedBefore_;
}
