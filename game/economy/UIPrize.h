// UIPrize: the prize screen, three closed chests opened one at a time. The n-th chest opened
// gets the n-th drawn reward whichever chest it is: the first two pay coins (the chest turns
// into coins with a spin and a "+N" label), the last one shows the prize drawn at the top.
// Its operations are reached from the scene data: the draw's signal initialises it, each
// chest's button calls Click then UpdateLastButtonClicked.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class GameSignal;
class RewardBuff;
class SharedInt;
class SharedStringList;
namespace engine {
class Button;
class Sprite;
class Text;
class UIImage;
}  // namespace engine
namespace Korvel::PrizeManagement {
class Reward;
}

class UIPrize : public engine::Component {
public:
    static void RegisterType();

    static constexpr float kSpinDegrees = 1080;
    static constexpr float kSpinSeconds = 0.5f;  // real time: a paused game still spins
    static constexpr float kLabelShift = 10;     // further chests' label texts, to the right
    static constexpr float kBurstSeconds = 0.8f;

    GameSignal* onSource = nullptr;         // analytics source event of a coin chest
    SharedInt* coinsEarned = nullptr;       // analytics amount
    SharedInt* coinsCurrentPrize = nullptr; // coins of the chest just opened (written by the coin draw)
    SharedStringList* paramsList = nullptr; // analytics parameters, written before onSource
    RewardBuff* rewardBuff = nullptr;
    const engine::Sprite* spriteChest = nullptr;
    const engine::Sprite* spriteMoney = nullptr;
    const engine::Sprite* spriteBTGreen = nullptr;  // label of the first chest
    const engine::Sprite* spriteBTPink = nullptr;   // labels of further chests
    std::vector<engine::Color> textsColor;           // label text: first chest, further chests
    engine::Ref<engine::UIImage> preview;            // the prize shown at the top
    engine::Ref<engine::Text> previewCaption;        // what the prize is
    // One entry per chest in each list.
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::SceneObject>> selections;  // highlight of the chest holding the prize
    std::vector<engine::Ref<engine::UIImage>> buttonsIcon;
    std::vector<engine::Ref<engine::UIImage>> fakeButtonImages;
    std::vector<engine::Ref<engine::Text>> fakeButtonTexts;
    std::vector<engine::Ref<engine::Text>> textsCoinsRW;       // "+N" coin labels
    std::vector<engine::Ref<engine::SceneObject>> coinsParticles;  // coin bursts
    engine::Ref<engine::Button> exitButton;
    std::vector<engine::Button*> buttonsClicked;  // in memory, in opening order
    engine::Button* lastClicked = nullptr;        // in memory
    std::vector<engine::Vec2> positionsLocalTXT;  // label texts' designed positions, recorded once

    void Initialize();
    void Show();
    void Hide();
    void Click(int chest);
    void UpdateLastButtonClicked(SharedStringList& params);
    // The data's form: the scene's analytics list is this screen's paramsList.
    void UpdateLastButtonClicked();

private:
    int IndexOf(const engine::Button* button) const;
    const Korvel::PrizeManagement::Reward* SlotReward(size_t slot) const;
    void OpenIntoCoins(size_t chest, int coins, SharedStringList& params);
    void PlayBurst(size_t chest);
};
