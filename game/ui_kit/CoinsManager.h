// The coin wallet, on the coin counter panel of the kit ("KUI/Coins/Coins"). It keeps the
// balance (the saved record's Coins, written back after every change), shows it, and makes
// every gain visible: the counter pulses, "coin+" plays and a burst of coins flies to the
// counter (FlockManager), ending in a medium haptic pulse. It is reached only through the hub
// (AddCoinsAction, RemoveCoinsAction, MultiplyAction, Show/HideCoinsLabelAction). It also
// draws prize amounts from the tuning asset's reward tables for the prize screen; the draw
// pays nothing itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui_kit/Coins.h"

class GameSignal;
class IntSignal;
class Settings;
class SharedInt;
class SharedStringList;

namespace engine {
class Button;
class Sprite;
class Text;
class UIImage;
}  // namespace engine

namespace KUI {

class CoinsManager : public engine::Component {
public:
    static void RegisterType();

    // A weighted coin reward of the tuning asset's reward tables.
    struct CoinsReward {
        int32_t value = 0;        // coins
        int32_t probability = 0;  // weight in percent
    };

    static constexpr int kDrawMax = 100;          // prize draws are uniform in 0..kDrawMax
    static constexpr float kPulseScale = 1.1f;    // the counter's pulse
    static constexpr float kPulseSeconds = 0.1f;  // one way of the pulse
    static constexpr int kPulseLoops = 4;         // up, down, up, down

    SharedStringList* paramsList = nullptr;               // analytics items 0-2, written before the report
    SharedInt* coinsEarned = nullptr;                     // analytics amount of the last multiply gain
    GameSignal* OnSourceLevelCompleteMultiply = nullptr;  // reports the multiply gain to analytics
    engine::Ref<engine::Button> container;                // the panel: shown by Show, hidden by its animator
    engine::Ref<engine::Text> TM_coins;                   // the balance
    engine::Ref<engine::UIImage> containerImage;          // the panel's background
    std::vector<const engine::Sprite*> containerSprites;  // backgrounds by Coins::COLOR_CONTAINER 0-3
    Settings* settings = nullptr;
    SharedInt* PrizeCoins = nullptr;          // the last drawn prize
    IntSignal* OnPrizeCoinsChange = nullptr;  // raised with each drawn prize
    int lastCharge = 0;                       // the latest gain (in memory only)
    int coins = 0;                            // the balance

    // Called once by the builder right after the panel is made; CUSTOM keeps the designed sprite.
    void SetSettings(Coins::COLOR_CONTAINER colorContainer);
    void Show();
    void Hide();
    void AddCoins(int amount);
    // Never below 0: a spend larger than the balance empties it.
    void RemoveCoins(int amount);
    // Grants the bonus of a multiplied reward: the latest gain times the tuning asset's
    // LevelCompleteMultiplier, less the gain itself. Nothing before any gain.
    void Multiply();
    // Draw a prize from Settings::SmallRewards / LargeRewards into PrizeCoins and raise
    // OnPrizeCoinsChange with it (reached from data).
    void SmallCoinsReward();
    void LargeCoinsReward();
    void AnimateTXT();

    // The prize a draw in 0..kDrawMax gives: entries sorted by probability (ties keep their
    // order), the value of the first whose running sum of probabilities reaches the draw,
    // else 0 (an empty or under-weighted table).
    static int PrizeFor(const std::vector<CoinsReward>& table, int draw);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    // The balance is read once, when the wallet first starts or, if a hub call comes first,
    // then: a gain made earlier must not overwrite the saved balance with a smaller one.
    void LoadBalance();
    void StoreBalance();
    void DrawPrize(const std::vector<CoinsReward>& table);

    bool loaded_ = false;
};

}  // namespace KUI
