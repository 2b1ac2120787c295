// The gun shop after a won level: one Cheap and one Premium gun for coins and one Average gun
// for a rewarded video, a video button that grants coins, and a continue button that ends the
// shop step. It opens when the catalogue has a proposal (ArrayGunsStatusChanged); purchases go
// through the coin wallet's hub slot, and the catalogue equips and unlocks what was chosen.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GameData;
class GameSignal;
class GunObject;
class GunSet;
class GunShopArray;
class Settings;
class SharedInt;
class SharedStringList;
class UIGunShopItem;

class UIGunShop : public engine::Component {
public:
    static void RegisterType();

    static constexpr int kVideoSlot = 1;
    static constexpr size_t kSlots = 3;
    static constexpr float kNoCoinsSeconds = 1.5f;
    static constexpr float kPulseScale = 1.06f;
    static constexpr float kPulseSeconds = 0.45f;

    SharedStringList* paramsList = nullptr;  // analytics item type, item id, currency
    SharedInt* coinsLost = nullptr;          // analytics amount of a purchase
    GameSignal* OnNoEnoughCoins = nullptr;
    GameSignal* NewGunIndexShopEvent = nullptr;  // the catalogue equips and unlocks indexGun
    GameSignal* OnShopRWVideo = nullptr;         // the video gun was tapped
    GameSignal* OnRVCoinsButtonProposal = nullptr;
    GameSignal* OnRVGunProposal = nullptr;
    GameSignal* OnSinkGun = nullptr;  // analytics sink event of a purchase
    Settings* settings = nullptr;
    GunSet* gunSet = nullptr;
    SharedInt* indexGun = nullptr;  // catalogue index chosen here
    GameData* data = nullptr;
    GameSignal* OnShowPanel = nullptr;
    GunShopArray* arrayGuns = nullptr;
    std::vector<engine::Ref<UIGunShopItem>> items;
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::SceneObject>> buttonsImage;  // price or video badge of each card
    engine::Ref<engine::Text> textCoinsRWButton;
    engine::Ref<engine::SceneObject> container;          // the screen, hidden while closed
    engine::Ref<engine::SceneObject> coinsVideoButton;   // shown on OnRVCoinsButtonProposal
    engine::Ref<engine::Text> textBalance;               // the coins the player has
    engine::Ref<engine::SceneObject> noCoinsMessage;     // shown for a moment after a refused purchase
    engine::Ref<engine::SceneObject> videoCard;          // pulses while the video gun is on offer

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    bool IsOpen() const;
    void ArrayGunsStatusChanged(bool isReady);
    void ShowPanel();
    void HidePanel();
    void ShowCoinsVideoButton();
    void UpdateItems();
    void TryBuy(int slot);
    void Select(int slot);
    void RequestVideoGun(int slot);
    void SetIndexValue(int slot);
    void LaunchNewGunShopEvent();
    void RVProposal();
    void PulseVideoGun();
    void ShowNotEnoughCoins();

private:
    GunObject* SlotGun(int slot) const;
    bool SlotUnlocked(int slot) const;
    void Raise(GameSignal* signal) const;
    // What the cards and the balance show; a change (a purchase, a video paid out, an equip
    // finished) redraws them.
    struct Shown {
        int coins = 0, currentGun = 0;
        size_t unlocked = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown Snapshot() const;
    void Redraw();
    Shown shown_;
    engine::Routine HideNoCoinsMessage();
    engine::RoutineHandle noCoinsRoutine_;
    void StopPulse();
};
