/*
 * Fills one shop card from a gun, or from null for an empty slot, and points the slot's button at
 * the matching call of the owning shop. Init hides the badges and drops the old tap handlers, then
 * stores the catalogue index, and only after that asks IsUnlocked and IsCurrent, which compare
 * this index with the save data. The answers decide both the badges and what a tap does.
 */
#include "game/economy/ui/UIGunShopItem.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/save/GameData.h"
#include "game/core/signals/ValueSignal.h"
#include "game/economy/GunObject.h"
#include "game/economy/ui/UIGunShop.h"

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void UIGunShopItem::Init(GunObject* gun, bool isFree, engine::Button* button, engine::SceneObject* buttonImage,
                         int index, int slot, UIGunShop* owner) {
    indexButton = slot;
    shop = owner;
    SetActive(current, false);
    SetActive(pay, false);
    SetActive(free, false);
    SetActive(bulletsGO, false);
    SetActive(owned, false);
    SetActive(soldOut, false);
    if (button) button->clicked.Clear();

    if (!gun) {
        indexInList = -1;
        gunIcon->sprite = soldOutSprite;
        if (button) button->interactable = false;
        if (buttonImage) buttonImage->SetActive(false);
        SetActive(soldOut, true);
        return;
    }
    // Has to be set before the calls below: both state checks read indexInList, not the index
    // argument.
    indexInList = index;
    gunIcon->sprite = engine::Sprite::Load(gun->iconOn);
    if (button) button->interactable = true;
    textBullets->text = "x" + std::to_string(gun->MaxBullets);

    if (IsUnlocked()) {
        if (buttonImage) buttonImage->SetActive(false);
        // The equipped gun carries the current mark instead, so the two marks never show together.
        SetActive(owned, !IsCurrent());
        if (button) button->clicked.Add([owner, slot] { owner->Select(slot); });
    } else {
        if (button) {
            // The tap goes by slot number while the badge below goes by isFree, so the caller must
            // pass isFree as true for slot 1 and false for the others to keep them in step.
            if (slot == 1)
                button->clicked.Add([owner, slot] { owner->RequestVideoGun(slot); });
            else
                button->clicked.Add([owner, slot] { owner->TryBuy(slot); });
        }
        if (buttonImage) buttonImage->SetActive(true);
        if (isFree) {
            SetActive(free, true);
        } else {
            SetActive(pay, true);
            prize->text = std::to_string(gun->Price) + "$";
        }
    }
    SetActive(current, IsCurrent());
    SetActive(bulletsGO, true);
}

bool UIGunShopItem::IsUnlocked() const {
    // An empty slot (-1), absent save data or an index past the saved list counts as locked.
    if (indexInList < 0 || !data || size_t(indexInList) >= data->GunDataList.size()) return false;
    return data->GunDataList[size_t(indexInList)].Unlocked;
}

bool UIGunShopItem::IsCurrent() const { return data && indexInList >= 0 && data->CurrentGun == indexInList; }

void UIGunShopItem::UpdateItems() {
    if (OnShopItemUpdate) OnShopItemUpdate->Raise();
}

void UIGunShopItem::RegisterType() {
    using I = UIGunShopItem;
    engine::Reflect<I>("UIGunShopItem")
        .Field("soldOutSprite", &I::soldOutSprite)
        .Field("OnShopItemUpdate", &I::OnShopItemUpdate)
        .Field("data", &I::data)
        .Required()
        .Field("gunIcon", &I::gunIcon)
        .Required()
        .Field("current", &I::current)
        .Field("pay", &I::pay)
        .Field("free", &I::free)
        .Field("prize", &I::prize)
        .Required()
        .Field("bulletsGO", &I::bulletsGO)
        .Field("textBullets", &I::textBullets)
        .Required()
        .Field("owned", &I::owned)
        .Field("soldOut", &I::soldOut)
        .Field("indexInList", &I::indexInList)
        .Field("indexButton", &I::indexButton)
        .Method("UpdateItems", &I::UpdateItems);
}
