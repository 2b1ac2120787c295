/*
 * Keeps the coin balance in memory and in the saved record, and shows each change on the counter.
 * Hub actions drive it while the component is enabled. Every change follows one path: LoadBalance
 * makes sure the saved amount has been read, the total is clamped, the counter pulses and is
 * rewritten, and StoreBalance saves it. Multiply does not touch the balance itself; it raises
 * AddCoinsAction and then adds its own listener to the end of the coin burst. Prize draws are
 * separate from the balance and only publish a number.
 */
#include "game/ui_kit/CoinsManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Settings.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationEvents.h"
#include "game/ui_kit/FlockManager.h"
#include "game/ui_kit/KUIActions.h"

namespace KUI {

namespace {

constexpr const char* kHideTrigger = "hide";
constexpr const char* kGainSound = "coin+";
constexpr const char* kSpendSound = "coin-";
constexpr int kNoVariants = -1;

// Balances are 32-bit in the saved record; a sum past that stays at the largest one.
int ClampToInt(int64_t value) {
    return int(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void PlaySound(const char* tag) { Korvel::Audio::SoundManager::Instance()->PlaySound(tag, kNoVariants); }

}  // namespace

// OnDisable mirrors this list with the same object and methods, so a new action needs a line in
// both. While the component is disabled, hub calls do not reach the wallet.
void CoinsManager::OnEnable() {
    KUIActions::ShowCoinsLabelAction.Add(this, &CoinsManager::Show);
    KUIActions::HideCoinsLabelAction.Add(this, &CoinsManager::Hide);
    KUIActions::AddCoinsAction.Add(this, &CoinsManager::AddCoins);
    KUIActions::RemoveCoinsAction.Add(this, &CoinsManager::RemoveCoins);
    KUIActions::MultiplyAction.Add(this, &CoinsManager::Multiply);
}

void CoinsManager::OnDisable() {
    KUIActions::ShowCoinsLabelAction.Remove(this, &CoinsManager::Show);
    KUIActions::HideCoinsLabelAction.Remove(this, &CoinsManager::Hide);
    KUIActions::AddCoinsAction.Remove(this, &CoinsManager::AddCoins);
    KUIActions::RemoveCoinsAction.Remove(this, &CoinsManager::RemoveCoins);
    KUIActions::MultiplyAction.Remove(this, &CoinsManager::Multiply);
}

void CoinsManager::OnStart() { LoadBalance(); }

// After the first call the member coins is the working copy. A later change made directly to the
// saved record is not picked up, and the next StoreBalance overwrites it.
void CoinsManager::LoadBalance() {
    if (loaded_) return;
    loaded_ = true;
    SaveManager* save = SaveManager::Instance();
    coins = save->gameData->Coins;
    save->Save();
}

void CoinsManager::StoreBalance() {
    SaveManager* save = SaveManager::Instance();
    save->gameData->Coins = coins;
    save->Save();
}

// CUSTOM returns before the lookup, so a fifth sprite in the list would still not be used. A
// negative value turns into a huge size_t and fails the range check.
void CoinsManager::SetSettings(Coins::COLOR_CONTAINER colorContainer) {
    if (colorContainer == Coins::COLOR_CONTAINER::CUSTOM) return;
    size_t index = size_t(colorContainer);
    if (containerImage && index < containerSprites.size()) containerImage->sprite = containerSprites[index];
}

void CoinsManager::Show() {
    LoadBalance();
    TM_coins->text = std::to_string(coins);
    container->sceneObject()->SetActive(true);
}

void CoinsManager::Hide() {
    // A panel that is not up has nothing to hide; a trigger kept for it would hide it the
    // moment it is next shown.
    engine::Animator* animator = container->Get<engine::Animator>();
    if (animator && container->sceneObject()->activeInHierarchy()) animator->SetTrigger(kHideTrigger);
}

void CoinsManager::AnimateTXT() {
    engine::Transform& label = TM_coins->transform();
    // A pulse may still be running from the previous change. Stopping it and going back to scale 1
    // keeps the new one from starting at, say, 1.06 and swinging around that. Four yoyo loops of
    // 0.1 s take 0.4 s and end at 1; an odd count would leave the label enlarged.
    engine::Tweens::KillTarget(label, false);
    label.SetLocalScale({1, 1, 1});
    engine::Tweens::ScaleTo(label, {kPulseScale, kPulseScale, 1}, kPulseSeconds)
        .SetLoops(kPulseLoops, engine::LoopType::Yoyo);
}

void CoinsManager::AddCoins(int amount) {
    LoadBalance();
    // The listeners belong to the latest gain only.
    FlockManager::AllBoidDestroyedEvt.Clear();
    lastCharge = amount;
    // The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483600 plus 100
    // stays at 2147483647.
    coins = ClampToInt(int64_t(coins) + amount);
    AnimateTXT();
    TM_coins->text = std::to_string(coins);
    // Saved before the flock is looked up, so the gain is kept even when there is none to animate
    // it.
    StoreBalance();
    PlaySound(kGainSound);
    FlockManager* flock = engine::FindFirst<FlockManager>();
    if (!flock) return;
    flock->SpawnBoids(flock->BoidCount);
    FlockManager::AllBoidDestroyedEvt.Add([] { VibrationEvents::Medium(); });
}

// Leaves lastCharge alone, so a spend between a gain and Multiply does not alter the bonus.
void CoinsManager::RemoveCoins(int amount) {
    LoadBalance();
    coins = ClampToInt(std::max<int64_t>(0, int64_t(coins) - amount));
    AnimateTXT();
    TM_coins->text = std::to_string(coins);
    StoreBalance();
    PlaySound(kSpendSound);
}

// The gain itself is already in the balance, so only the difference is granted: a gain of 50 with
// a multiplier of 3 gives a bonus of 150 - 50 = 100. The analytics values are written before the
// signal that reports them is raised. AddCoins then records the bonus as the new lastCharge.
void CoinsManager::Multiply() {
    if (lastCharge <= 0) return;
    int bonus = ClampToInt(int64_t(lastCharge) * settings->LevelCompleteMultiplier - lastCharge);
    paramsList->Set(0, "video");
    paramsList->Set(1, "coinsMultiply");
    paramsList->Set(2, "coins");
    coinsEarned->SetValue(bonus);
    OnSourceLevelCompleteMultiply->Raise();
    KUIActions::AddCoinsAction.Raise(bonus);
    // After the gain's own listener (the haptic pulse): the panel closes as the last coin lands.
    FlockManager::AllBoidDestroyedEvt.Add([] { KUIActions::HideMultiplyPanel.Raise(); });
}

// Works on a sorted copy, so the tuning table keeps its order. With weights 50, 30 and 20 the
// sorted running sums are 20, 50 and 100: draw 20 gives the entry weighted 20, draw 21 the one
// weighted 30, and draw 51 the one weighted 50.
int CoinsManager::PrizeFor(const std::vector<CoinsReward>& table, int draw) {
    std::vector<CoinsReward> sorted = table;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CoinsReward& a, const CoinsReward& b) { return a.probability < b.probability; });
    int64_t sum = 0;
    for (const CoinsReward& entry : sorted) {
        sum += entry.probability;
        if (sum >= draw) return entry.value;
    }
    return 0;
}

void CoinsManager::DrawPrize(const std::vector<CoinsReward>& table) {
    // The upper bound is exclusive, hence the + 1 that lets kDrawMax itself be drawn.
    int prize = PrizeFor(table, engine::Random::Range(0, kDrawMax + 1));
    PrizeCoins->SetValue(prize);
    OnPrizeCoinsChange->Raise(prize);
    engine::Log::Info("<color=yellow>prize coins = </color>" + std::to_string(prize));
}

void CoinsManager::SmallCoinsReward() { DrawPrize(settings->SmallRewards); }

void CoinsManager::LargeCoinsReward() { DrawPrize(settings->LargeRewards); }

void CoinsManager::RegisterType() {
    using C = CoinsManager;
    engine::Reflect<C>("CoinsManager")
        .Field("paramsList", &C::paramsList)
        .Required()
        .Field("coinsEarned", &C::coinsEarned)
        .Required()
        .Field("OnSourceLevelCompleteMultiply", &C::OnSourceLevelCompleteMultiply)
        .Required()
        .Field("container", &C::container)
        .Required()
        .Field("TM_coins", &C::TM_coins)
        .Required()
        .Field("containerImage", &C::containerImage)
        .Required()
        .Field("containerSprites", &C::containerSprites)
        .Field("settings", &C::settings)
        .Required()
        .Field("PrizeCoins", &C::PrizeCoins)
        .Required()
        .Field("OnPrizeCoinsChange", &C::OnPrizeCoinsChange)
        .Required()
        .Method("SmallCoinsReward", &C::SmallCoinsReward)
        .Method("LargeCoinsReward", &C::LargeCoinsReward);
}

}  // namespace KUI
