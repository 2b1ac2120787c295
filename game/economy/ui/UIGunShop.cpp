/*
 * Runs the shop panel: it fills the cards from arrayGuns and turns taps into signals, leaving the
 * unlocking and equipping to their listeners. Cards are numbered by slot while the rest of the
 * game uses catalogue indexes, so a slot is converted through gunSet and left in indexGun before a
 * signal is raised, as the signal itself carries no index. While the panel is open, each frame
 * compares a small snapshot of the save with the one last drawn and redraws on a difference, so
 * changes made elsewhere appear without a call.
 */
#include "game/economy/ui/UIGunShop.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Settings.h"
#include "game/core/save/GameData.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunShopArray.h"
#include "game/economy/ui/UIGunShopItem.h"
#include "game/ui_kit/KUIActions.h"

namespace {

// The name of the gun's template object: templates are named after their file.
std::string TemplateName(const GunObject& gun) {
    const std::string& path = gun.gunTemplate.path();
    size_t slash = path.find_last_of('/');
    // "guns/LongRifle" gives "LongRifle"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void UIGunShop::OnCreate() {
    if (container) container->SetActive(false);
}

void UIGunShop::OnStart() {
    if (textCoinsRWButton && settings) textCoinsRWButton->text = "+" + std::to_string(settings->CoinsRewardButton);
}

void UIGunShop::OnUpdate() {
    if (IsOpen() && Snapshot() != shown_) Redraw();
}

// Signals are optional in the scene data, so an unset one is skipped quietly.
void UIGunShop::Raise(GameSignal* signal) const {
    if (signal) signal->Raise();
}

bool UIGunShop::IsOpen() const { return container && container->activeSelf(); }

UIGunShop::Shown UIGunShop::Snapshot() const {
    // Of the unlocked guns only the number is compared, so a change that keeps the list's length
    // does not cause a redraw.
    return {data->Coins, data->CurrentGun, data->UnlockedGunsIndexesOrderedList.size()};
}

void UIGunShop::Redraw() {
    UpdateItems();
    shown_ = Snapshot();
    if (textBalance) textBalance->text = std::to_string(shown_.coins);
    // Once the video gun is owned there is nothing left to advertise, so the pulse ends with the
    // redraw that shows it unlocked.
    if (SlotUnlocked(kVideoSlot)) StopPulse();
}

void UIGunShop::ArrayGunsStatusChanged(bool isReady) {
    // The panel is asked for by signal and not opened directly; a false status is ignored and does
    // not close it.
    if (isReady) Raise(OnShowPanel);
}

void UIGunShop::ShowPanel() {
    StopPulse();
    if (noCoinsMessage) noCoinsMessage->SetActive(false);
    if (coinsVideoButton) coinsVideoButton->SetActive(false);
    container->SetActive(true);
    Redraw();
    // Comes last so that a listener answering with ShowCoinsVideoButton or PulseVideoGun is not
    // undone by the resets above.
    RVProposal();
}

void UIGunShop::HidePanel() {
    StopPulse();
    container->SetActive(false);
}

void UIGunShop::StopPulse() {
    if (!videoCard) return;
    // Killing the tween leaves the card at whatever size it had reached, hence the reset to full
    // scale after it.
    engine::Tweens::KillTarget(videoCard->transform());
    videoCard->transform().SetLocalScale(engine::Vec3::One());
}

void UIGunShop::PulseVideoGun() {
    if (!videoCard) return;
    // Stopping first keeps repeated calls from stacking tweens and starts each pulse from scale 1.
    // The loop count of -1 never ends by itself, so StopPulse has to end it.
    StopPulse();
    engine::Tweens::ScaleTo(videoCard->transform(), kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void UIGunShop::ShowNotEnoughCoins() {
    if (!noCoinsMessage) return;
    noCoinsMessage->SetActive(true);
    // A second refusal restarts the full waiting time; the earlier timer would otherwise hide the
    // message too soon.
    StopRoutine(noCoinsRoutine_);
    noCoinsRoutine_ = StartRoutine(HideNoCoinsMessage());
}

engine::Routine UIGunShop::HideNoCoinsMessage() {
    co_await engine::WaitSeconds(kNoCoinsSeconds);
    noCoinsMessage->SetActive(false);
}

void UIGunShop::ShowCoinsVideoButton() {
    if (coinsVideoButton) coinsVideoButton->SetActive(true);
}

GunObject* UIGunShop::SlotGun(int slot) const {
    // Slots beyond the array give null, which callers treat as an empty card.
    if (!arrayGuns || slot < 0 || size_t(slot) >= arrayGuns->array.size()) return nullptr;
    return arrayGuns->array[size_t(slot)];
}

bool UIGunShop::SlotUnlocked(int slot) const {
    int index = gunSet->IndexByGun(SlotGun(slot));
    // A gun that is not in the catalogue, or has no entry in GunDataList yet, counts as locked.
    return index >= 0 && size_t(index) < data->GunDataList.size() && data->GunDataList[size_t(index)].Unlocked;
}

void UIGunShop::UpdateItems() {
    for (size_t i = 0; i < items.size() && i < kSlots; ++i) {
        if (!items[i]) continue;
        GunObject* gun = SlotGun(int(i));
        int index = gun ? gunSet->IndexByGun(gun) : -1;
        // The lists run in parallel with items but may be shorter; a missing button or badge is
        // passed on as null, and an empty slot gets index -1.
        engine::Button* button = i < buttons.size() ? buttons[i].Get() : nullptr;
        engine::SceneObject* badge = i < buttonsImage.size() ? buttonsImage[i].Get() : nullptr;
        items[i]->Init(gun, int(i) == kVideoSlot, button, badge, index, int(i), this);
    }
    engine::Log::Debug("<color=yellow>update Items</color>");
}

void UIGunShop::TryBuy(int slot) {
    GunObject* gun = SlotGun(slot);
    if (!gun) return;
    // Having exactly the price is enough: 500 coins buy a gun that costs 500, while 499 raise the
    // refusal and change nothing.
    if (data->Coins < gun->Price) {
        Raise(OnNoEnoughCoins);
        return;
    }
    // The parameters and the amount are written before OnSinkGun is raised, since its listeners
    // can only read them from these shared objects.
    if (paramsList) {
        paramsList->Set(0, "gun");
        paramsList->Set(1, TemplateName(*gun));
        paramsList->Set(2, "coins");
    }
    if (coinsLost) coinsLost->SetValue(gun->Price);
    Raise(OnSinkGun);
    // The shop never changes the balance itself: it raises the price as an action, then announces
    // the gun.
    KUI::KUIActions::RemoveCoinsAction.Raise(gun->Price);
    indexGun->SetValue(gunSet->IndexByGun(gun));
    Raise(NewGunIndexShopEvent);
}

void UIGunShop::Select(int slot) {
    int index = gunSet->IndexByGun(SlotGun(slot));
    // The gun already equipped is not announced again, and indexGun is left untouched in that
    // case.
    if (index < 0 || index == data->CurrentGun) return;
    SetIndexValue(slot);
    Raise(NewGunIndexShopEvent);
}

void UIGunShop::RequestVideoGun(int slot) {
    SetIndexValue(slot);
    Raise(OnShopRWVideo);
}

void UIGunShop::SetIndexValue(int slot) { indexGun->SetValue(gunSet->IndexByGun(SlotGun(slot))); }

// Announces whatever index was last left in indexGun, for instance by RequestVideoGun, so nothing
// may overwrite it in between.
void UIGunShop::LaunchNewGunShopEvent() { Raise(NewGunIndexShopEvent); }

void UIGunShop::RVProposal() {
    // The gun offer needs a full row of cards and a video gun that is still locked; the coins
    // offer goes out every time.
    if (items.size() == kSlots && SlotGun(kVideoSlot) && !SlotUnlocked(kVideoSlot)) Raise(OnRVGunProposal);
    Raise(OnRVCoinsButtonProposal);
}

void UIGunShop::RegisterType() {
    using S = UIGunShop;
    // Scene data reaches the methods by these strings, so renaming a member must not change its
    // string. gunSet, indexGun and data are used without null checks, which is why they are
    // required.
    engine::Reflect<S>("UIGunShop")
        .Field("paramsList", &S::paramsList)
        .Field("coinsLost", &S::coinsLost)
        .Field("OnNoEnoughCoins", &S::OnNoEnoughCoins)
        .Field("NewGunIndexShopEvent", &S::NewGunIndexShopEvent)
        .Field("OnShopRWVideo", &S::OnShopRWVideo)
        .Field("OnRVCoinsButtonProposal", &S::OnRVCoinsButtonProposal)
        .Field("OnRVGunProposal", &S::OnRVGunProposal)
        .Field("OnSinkGun", &S::OnSinkGun)
        .Field("settings", &S::settings)
        .Field("gunSet", &S::gunSet)
        .Required()
        .Field("indexGun", &S::indexGun)
        .Required()
        .Field("data", &S::data)
        .Required()
        .Field("OnShowPanel", &S::OnShowPanel)
        .Field("arrayGuns", &S::arrayGuns)
        .Required()
        .Field("items", &S::items)
        .Field("buttons", &S::buttons)
        .Field("buttonsImage", &S::buttonsImage)
        .Field("textCoinsRWButton", &S::textCoinsRWButton)
        .Field("container", &S::container)
        .Required()
        .Field("coinsVideoButton", &S::coinsVideoButton)
        .Field("textBalance", &S::textBalance)
        .Field("noCoinsMessage", &S::noCoinsMessage)
        .Field("videoCard", &S::videoCard)
        .Method("ArrayGunsStatusChanged", &S::ArrayGunsStatusChanged)
        .Method("ShowPanel", &S::ShowPanel)
        .Method("HidePanel", &S::HidePanel)
        .Method("ShowCoinsVideoButton", &S::ShowCoinsVideoButton)
        .Method("UpdateItems", &S::UpdateItems)
        .Method("TryBuy", &S::TryBuy)
        .Method("Select", &S::Select)
        .Method("SetIndexValue", &S::SetIndexValue)
        .Method("LaunchNewGunShopEvent", &S::LaunchNewGunShopEvent)
        .Method("RVProposal", &S::RVProposal)
        .Method("PulseVideoGun", &S::PulseVideoGun)
        .Method("ShowNotEnoughCoins", &S::ShowNotEnoughCoins);
}
