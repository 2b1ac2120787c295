/*
 * Keeps track of which guns are owned, held, proposed by the shop, offered as a prize or lent for
 * a trial. One catalogue index addresses gunSet, GunDataList, CurrentGun and the shop's choice, so
 * reordering the catalogue would change what a save means. OnCreate first fits the save to the
 * catalogue. Equip then changes the gun in hand through a routine spread over several frames,
 * while UnlockGun records ownership and saves at once.
 */
#include "game/economy/GunsManager.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/RVManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/economy/GunObject.h"
#include "game/economy/GunSet.h"
#include "game/economy/GunShopArray.h"
#include "game/economy/RewardBuff.h"
#include "game/player/PlayerController.h"
#include "game/player/SceneExtensions.h"
#include "game/player/guns/GunBase.h"

namespace {
constexpr Guns::GunTier kTiers[] = {Guns::GunTier::Cheap, Guns::GunTier::Average, Guns::GunTier::Premium};
}  // namespace

GameData& GunsManager::Data() { return *SaveManager::Instance()->gameData; }

void GunsManager::OnCreate() {
    // Without a catalogue the component turns itself off before touching the save.
    if (!gunSet) {
        SetEnabled(false);
        return;
    }
    SetTrialMode(TrialMode());
    SaveManager::Instance()->MendGunIndices(int(gunSet->set.size()));
    // Guns added to the catalogue get default entries at the end: 8 saved entries against 10 guns
    // gain two, and the old ones keep their index.
    auto& list = Data().GunDataList;
    while (list.size() < gunSet->set.size()) list.push_back(GunData{});
    if (!list.empty()) {
        list[0].Unlocked = true;
        list[0].Discovered = true;
    }
    SaveManager::Instance()->Save();
    ComputeMaxIndexes();
}

// The routine is started on the player, not on this component, so it has to be stopped explicitly.
void GunsManager::OnDisable() { StopEquip(); }

GunObject* GunsManager::Current() const {
    int i = Data().CurrentGun;
    return gunSet && i >= 0 && size_t(i) < gunSet->set.size() ? gunSet->set[size_t(i)] : nullptr;
}

bool GunsManager::TrialMode() const { return Data().TrialMode; }
void GunsManager::SetTrialMode(bool on) { Data().TrialMode = on; }

// An index outside the list counts as locked, including the -1 that IndexByGun returns for an
// unknown gun.
bool GunsManager::IsUnlocked(int index) const {
    const auto& list = Data().GunDataList;
    return index >= 0 && size_t(index) < list.size() && list[size_t(index)].Unlocked;
}

bool GunsManager::isTryGunUnlocked() const { return IsUnlocked(IndexByGun(TrialGun)); }
bool GunsManager::AvgGunsAvailable() const { return gunSet && gunSet->IsAnAvgAvailable(); }
int GunsManager::IndexByGun(const GunObject* gun) const { return gunSet ? gunSet->IndexByGun(gun) : -1; }

// Scans each tier from the end for its last locked gun: with Cheap guns at 0, 1 and 4, and 4
// already unlocked, the result is 1. The shop rotation uses it to tell when a tier has been gone
// through, so it is recomputed after each unlock.
void GunsManager::ComputeMaxIndexes() {
    int* maxes[] = {&max_cheap_index, &max_avg_index, &max_premium_index};
    for (int t = 0; t < 3; ++t)
        for (int i = int(gunSet->set.size()) - 1; i >= 0; --i) {
            const GunObject* g = gunSet->set[size_t(i)];
            if (g && g->gunTier == kTiers[t] && !IsUnlocked(i)) {
                *maxes[t] = i;
                break;
            }
        }
}

void GunsManager::UnlockGun(int index) {
    auto& list = Data().GunDataList;
    // Leaving early for an unlocked gun keeps its index from entering the ordered list twice.
    if (index < 0 || size_t(index) >= list.size() || list[size_t(index)].Unlocked) return;
    list[size_t(index)].Unlocked = true;
    Data().UnlockedGunsIndexesOrderedList.push_back(index);
    SaveManager::Instance()->Save();
    ComputeMaxIndexes();
}

void GunsManager::RevealGun(int index) {
    auto& list = Data().GunDataList;
    if (index < 0 || size_t(index) >= list.size()) return;
    list[size_t(index)].Discovered = true;
    SaveManager::Instance()->Save();
}

// --- equipping

bool GunsManager::IsEquipping() const {
    // A valid handle is not proof enough: the routine leaves it set when the template yields no
    // copy, so the scheduler is asked too.
    return equipper_ && equipRoutine.IsValid() && engine::Engine::Get().routines().IsRunning(equipRoutine);
}

void GunsManager::StopEquip() {
    if (equipper_ && equipRoutine.IsValid()) equipper_->StopRoutine(equipRoutine);
    equipRoutine = {};
}

void GunsManager::Equip(GunObject* gun, bool once) {
    // Two routines at once would both replace the held gun. The cancel comes first, so a call with
    // no gun or no player still ends an equip in progress.
    StopEquip();
    PlayerController* player = PlayerController::Instance.Get();
    if (!gun || !player) return;
    equipper_ = player;
    equipRoutine = player->StartRoutine(EquipRoutine(gun, once));
}

// Destroys the held gun, creates the new one a frame later, and attaches it a frame after that.
// With once set, CurrentGun is left alone, so a trial gun does not replace the player's own
// choice.
engine::Routine GunsManager::EquipRoutine(GunObject* gun, bool once) {
    PlayerController* player = PlayerController::Instance.Get();
    if (player->gunController) engine::Destroy(player->gunController->sceneObject());
    // The old gun has to be gone before the search for a GunBase under the player further down, or
    // that search could return it.
    co_await engine::NextFrame();
    engine::SceneObject* copy = gun->gunTemplate.Instantiate(nullptr);
    if (!copy) co_return;
    if (auto* component = copy->GetInChildren<Guns::GunBase>(true)) component->MaxBullets = gun->MaxBullets;
    co_await engine::NextFrame();
    engine::Transform* character = TransformDeepChildExtension::FindDeepChild(player->transform(), "Character");
    engine::Transform* hand = character ? TransformDeepChildExtension::FindDeepChild(*character, "RightHand") : nullptr;
    if (hand) copy->transform().SetParent(hand, false);
    // These values are relative to the hand, so they are set after the parent.
    copy->transform().SetLocalScale(engine::Vec3::One());
    copy->transform().SetLocalEulerAngles(gun->localRot);
    copy->transform().SetLocalPosition(gun->localPos);
    player->RefreshAimPoint();
    player->gunController = player->sceneObject()->GetInChildren<Guns::GunBase>(true);
    if (player->gunController) player->_initialGunRotation = player->gunController->transform().localRotation();
    player->SetCurrentBullets(gun->MaxBullets);
    // The lookup compares class, tier, template and price, so of equal entries the first is
    // recorded.
    if (!once) Data().CurrentGun = IndexByGun(gun);
    if (GunEquipped) GunEquipped->Raise(gun->MaxBullets);
    equipRoutine = {};
}

void GunsManager::EquipLast() {
    if (GunObject* gun = Current()) Equip(gun, false);
}

void GunsManager::EquipShopped() {
    StopEquip();
    if (!gunSet || !GunIndexShop) return;
    int index = GunIndexShop->Value();
    if (index < 0 || size_t(index) >= gunSet->set.size()) return;
    Equip(gunSet->set[size_t(index)], false);
    // Does not depend on the equip: with no player present the gun is still unlocked and saved.
    UnlockGun(index);
}

// --- the shop's rotation

int GunsManager::NextLocked(Guns::GunTier tier, int after) const {
    for (size_t i = 0; i < gunSet->set.size(); ++i) {
        const GunObject* g = gunSet->set[i];
        if (g && g->gunTier == tier && !IsUnlocked(int(i)) && int(i) > after) return int(i);
    }
    return -1;
}

// Proposes the next locked gun of each tier and remembers it. With 2, 5 and 7 locked and 2
// proposed last, the following proposals are 5 and 7; then the last index equals the maximum,
// falls back to -1, and 2 comes round again.
void GunsManager::TryGunShopProposal() {
    int* lasts[] = {&last_cheap_index, &last_avg_index, &last_premium_index};
    const int* maxes[] = {&max_cheap_index, &max_avg_index, &max_premium_index};
    for (int t = 0; t < 3; ++t)
        if (*lasts[t] == *maxes[t]) *lasts[t] = -1;
    int period = GameManager::Instance()->settings ? GameManager::Instance()->settings->ShowShopEveryNLevels : 0;
    int level = LevelManager::Instance()->Current();
    // With a period of 3 the shop opens at levels 2, 5 and 8. Testing the period first also avoids
    // a modulo by zero.
    if (period <= 0 || (level + 1) % period != 0 || !gunSet) {
        if (NewShopArrayAvailable) NewShopArrayAvailable->Raise(false);
        return;
    }
    bool any = false;
    for (int t = 0; t < 3; ++t) {
        int pick = NextLocked(kTiers[t], *lasts[t]);
        if (pick >= 0) *lasts[t] = pick;
        // A tier with nothing further to propose has its slot emptied, so an earlier proposal does
        // not linger.
        if (GunShopArray) GunShopArray->array[size_t(t)] = pick >= 0 ? gunSet->set[size_t(pick)] : nullptr;
        any = any || pick >= 0;
    }
    if (NewShopArrayAvailable) NewShopArrayAvailable->Raise(any);
}

// --- prize and trial

void GunsManager::SetGunPrize() {
    if (!rewardBuff || !gunSet) return;
    Korvel::PrizeManagement::Reward* reward = nullptr;
    for (Korvel::PrizeManagement::Reward* r : rewardBuff->array)
        if (r && r->tag == Korvel::PrizeManagement::Reward::kGunTag) {
            reward = r;
            break;
        }
    if (!reward) return;
    std::vector<int> candidates;
    int worth = 0;  // what an Average gun costs: paid in coins once none is left to win
    for (size_t i = 0; i < gunSet->set.size(); ++i) {
        const GunObject* gun = gunSet->set[i];
        if (!gun || gun->gunTier != Guns::GunTier::Average) continue;
        if (gun->Price > worth) worth = gun->Price;
        if (!IsUnlocked(int(i))) candidates.push_back(int(i));
    }
    // Every Average gun is owned, so the reward pays the highest Average price: 800 for guns at
    // 500 and 800. The index of -1 makes EquipPrize do nothing.
    if (candidates.empty()) {
        lastPrizeIndex = -1;
        reward->coinsInstead = worth;
        return;
    }
    reward->coinsInstead = 0;
    // Kept so that EquipPrize hands over the same gun whose icon the reward previews.
    lastPrizeIndex = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
    reward->Preview = engine::Sprite::Load(gunSet->set[size_t(lastPrizeIndex)]->iconOn);
}

void GunsManager::EquipPrize() {
    if (!gunSet || lastPrizeIndex < 0 || size_t(lastPrizeIndex) >= gunSet->set.size()) return;
    Equip(gunSet->set[size_t(lastPrizeIndex)], false);
    UnlockGun(lastPrizeIndex);
}

void GunsManager::SetTrialModeActive(bool on) {
    SetTrialMode(on);
    if (on) {
        LastGun = Current();
        Equip(TrialGun, true);
    } else {
        // The trial was equipped with once set, so if LastGun is null, Current() still gives the
        // gun from before it.
        Equip(LastGun ? LastGun : Current(), false);
    }
}

void GunsManager::RequestTrialGun() {
    // The callback may run after this manager is gone; it tests this reference before using it.
    engine::Ref<GunsManager> self(this);
    RVManager::Instance()->RequestRV(
        [self] {
            if (!self) return;
            engine::Time::SetTimeScale(1);
            self->SetTrialModeActive(true);
            if (self->OnHideTrial) self->OnHideTrial->Raise();
        },
        "TryGun");
}

void GunsManager::RequestPermanentTrialGun() {
    engine::Ref<GunsManager> self(this);
    RVManager::Instance()->RequestRV(
        [self] {
            if (!self) return;
            self->Equip(self->TrialGun, false);
            self->UnlockGun(self->IndexByGun(self->TrialGun));
            if (self->OnHideTrial) self->OnHideTrial->Raise();
            Data().PermanentTrialGunOfferAccepted = true;
            // UnlockGun saves before the flag above is set, and not at all if the gun was already
            // unlocked, so the flag needs its own save.
            SaveManager::Instance()->Save();
        },
        "UnlockTryGun");
}

void GunsManager::RequestUnlockGunRV() {
    if (!GunIndexShop) return;
    // Read when the request is made, so a later change of the shop's selection does not alter
    // which gun is granted.
    int index = GunIndexShop->Value();
    engine::Ref<GunsManager> self(this);
    RVManager::Instance()->RequestRV(
        [self, index] {
            if (!self || !self->gunSet || index < 0 || size_t(index) >= self->gunSet->set.size()) return;
            self->Equip(self->gunSet->set[size_t(index)], false);
            self->UnlockGun(index);
        },
        "GunShopUnlock");
}

void GunsManager::RegisterType() {
    engine::Reflect<GunsManager>("GunsManager")
        .Field("gunSet", &GunsManager::gunSet)
        .Field("TrialGun", &GunsManager::TrialGun)
        .Field("NewShopArrayAvailable", &GunsManager::NewShopArrayAvailable)
        .Field("GunEquipped", &GunsManager::GunEquipped)
        .Field("GunShopArray", &GunsManager::GunShopArray)
        .Field("GunIndexShop", &GunsManager::GunIndexShop)
        .Field("OnHideTrial", &GunsManager::OnHideTrial)
        .Field("tierSets", &GunsManager::tierSets)
        .Field("rewardBuff", &GunsManager::rewardBuff)
        .Method("EquipLast", &GunsManager::EquipLast)
        .Method("EquipShopped", &GunsManager::EquipShopped)
        .Method("RevealGun", &GunsManager::RevealGun)
        .Method("TryGunShopProposal", &GunsManager::TryGunShopProposal)
        .Method("SetGunPrize", &GunsManager::SetGunPrize)
        .Method("EquipPrize", &GunsManager::EquipPrize)
        .Method("RequestTrialGun", &GunsManager::RequestTrialGun)
        .Method("RequestPermanentTrialGun", &GunsManager::RequestPermanentTrialGun)
        .Method("RequestUnlockGunRV", &GunsManager::RequestUnlockGunRV);
}
