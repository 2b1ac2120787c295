/*
 * Draws one catalogue entry and equips its gun on a tap. UpdateUI looks the gun up by itemIndex
 * and keeps it in gunObject, which SelectItem depends on, so a tap does nothing until the item has
 * been refreshed once. Whether the item is marked is worked out from gameData's CurrentGun at each
 * refresh, not stored here.
 */
#include "game/economy/ui/UIGunItem.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/save/GameData.h"
#include "game/core/signals/ValueSignal.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunsManager.h"

// Paired with OnDisable so that switching the item off and on does not subscribe it twice.
void UIGunItem::OnEnable() {
    if (button) button->clicked.Add(this, &UIGunItem::SelectItem);
}

void UIGunItem::OnDisable() {
    if (button) button->clicked.Remove(this, &UIGunItem::SelectItem);
}

void UIGunItem::Init(int index) {
    itemIndex = index;
    UpdateUI();
}

void UIGunItem::UpdateUI() {
    gunObject = gunSet && itemIndex >= 0 && size_t(itemIndex) < gunSet->set.size() ? gunSet->set[size_t(itemIndex)]
                                                                                   : nullptr;
    // An index outside the catalogue leaves the old visuals in place, but taps are ignored because
    // gunObject is now null.
    if (!gunObject) return;
    textBullets->text = "x" + std::to_string(gunObject->MaxBullets);
    icon_IM->sprite = engine::Sprite::Load(gunObject->iconOn);
    bool current = IsCurrent();
    // The highlight is hidden by zero alpha; its object stays active.
    highlight_IM->color = current ? engine::Color::White() : engine::Color{1, 1, 1, 0};
    textBullets->sceneObject()->SetActive(current);
    if (bulletsGO) bulletsGO->SetActive(current);
    if (currentMark) currentMark->SetActive(current);
}

bool UIGunItem::IsCurrent() const { return gameData && itemIndex == gameData->CurrentGun; }

void UIGunItem::SelectItem() {
    if (!gunObject || !gameData) return;
    // Written before the signal goes out, because a refresh made in response reads it through
    // IsCurrent.
    gameData->CurrentGun = itemIndex;
    GunsManager::Instance()->Equip(gunObject, false);
    if (updateUIEvent) updateUIEvent->Raise();
}

void UIGunItem::RegisterType() {
    engine::Reflect<UIGunItem>("UIGunItem")
        .Field("updateUIEvent", &UIGunItem::updateUIEvent)
        .Field("icon_IM", &UIGunItem::icon_IM)
        .Required()
        .Field("highlight_IM", &UIGunItem::highlight_IM)
        .Required()
        .Field("button", &UIGunItem::button)
        .Required()
        .Field("gunSet", &UIGunItem::gunSet)
        .Required()
        .Field("gameData", &UIGunItem::gameData)
        .Required()
        .Field("textBullets", &UIGunItem::textBullets)
        .Required()
        .Field("bulletsGO", &UIGunItem::bulletsGO)
        .Field("currentMark", &UIGunItem::currentMark)
        .Field("itemIndex", &UIGunItem::itemIndex)
        .Method("UpdateUI", &UIGunItem::UpdateUI)
        .Method("SelectItem", &UIGunItem::SelectItem);
}
