/*
 * Switches a store button between shown and hidden with two animator triggers. Show activates the
 * button object and fires the enter trigger; Hide fires the exit trigger but leaves the object
 * active, as only OnEnable deactivates it here. OnStart and OnDestroy add and remove the click
 * handler as a pair.
 */
#include "game/economy/ButtonGunStoreController.h"

#include "engine/animation/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunsManager.h"

void ButtonGunStoreController::OnCreate() { _anim = sceneObject()->Get<engine::Animator>(); }

void ButtonGunStoreController::OnEnable() {
    if (button) button->sceneObject()->SetActive(false);
}

void ButtonGunStoreController::OnStart() {
    if (button) button->clicked.Add(this, &ButtonGunStoreController::Hide);
}

void ButtonGunStoreController::OnDestroy() {
    if (button) button->clicked.Remove(this, &ButtonGunStoreController::Hide);
}

// Clears both triggers before setting one, so a Show followed at once by Hide leaves only the exit
// pending.
void ButtonGunStoreController::SetOnlyTrigger(const char* trigger) {
    if (!_anim) return;
    _anim->ResetTrigger(kEnterTrigger);
    _anim->ResetTrigger(kExitTrigger);
    _anim->SetTrigger(trigger);
}

void ButtonGunStoreController::Show() {
    GunsManager* guns = GunsManager::InstanceOrNull();
    // With no manager or no equipped gun the icon keeps its previous sprite.
    if (GunObject* gun = guns ? guns->Current() : nullptr; icon && gun) icon->sprite = engine::Sprite::Load(gun->iconOn);
    if (button) button->sceneObject()->SetActive(true);
    SetOnlyTrigger(kEnterTrigger);
    _showed = true;
}

void ButtonGunStoreController::Hide() {
    // Cleared before the early return, so Showed() is right on both paths.
    _showed = false;
    // The exit clip plays from a shown button; one never shown has nothing to play, and the
    // clip would bring it up for its length.
    if (button && !button->sceneObject()->activeSelf()) {
        if (_anim) {
            _anim->ResetTrigger(kEnterTrigger);
            _anim->ResetTrigger(kExitTrigger);
        }
        return;
    }
    SetOnlyTrigger(kExitTrigger);
}

void ButtonGunStoreController::RegisterType() {
    engine::Reflect<ButtonGunStoreController>("ButtonGunStoreController")
        .Field("button", &ButtonGunStoreController::button)
        .Required()
        .Field("icon", &ButtonGunStoreController::icon)
        .Method("Show", &ButtonGunStoreController::Show)
        .Method("Hide", &ButtonGunStoreController::Hide);
}
