/*
 * Runs the prize chest screen, where rewards follow the order of opening and not the position of
 * the chest. Initialize puts every widget back to its closed state. Click then records the chest
 * and triggers its reward, which may leave an amount in coinsCurrentPrize. UpdateLastButtonClicked
 * reads that amount and shows the result, so it has to come after Click. Chests before the last
 * one open into coins, while the last shows the main prize, or coins if that prize has nothing
 * left to give.
 */
#include "game/economy/UIPrize.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/signals/SharedStringList.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/economy/Reward.h"
#include "game/economy/RewardBuff.h"
#include "game/ui_kit/KUIActions.h"

using Korvel::PrizeManagement::Reward;

namespace {

// Gives null both for an index past the end and for an empty reference, so the widget lists may be
// shorter than the list of buttons.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

void SetActive(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

// A colour missing from the data falls back to white instead of reading past the list.
engine::Color ColorAt(const std::vector<engine::Color>& colors, size_t i) {
    return i < colors.size() ? colors[i] : engine::Color::White();
}

constexpr float kBurstStartScale = 0.4f;
constexpr float kBurstEndScale = 1.4f;
constexpr float kMinFlipWidth = 0.08f;  // the spinning picture never turns into a line

}  // namespace

int UIPrize::IndexOf(const engine::Button* button) const {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].Get() == button) return int(i);
    return -1;
}

// The slot counts openings: whichever chest is opened first gets slot 0, even if it is the third
// on screen.
const Reward* UIPrize::SlotReward(size_t slot) const {
    return rewardBuff && slot < rewardBuff->array.size() ? rewardBuff->array[slot] : nullptr;
}

void UIPrize::Initialize() {
    lastClicked = nullptr;
    for (auto& b : buttons)
        if (b) b->interactable = true;
    // The last slot holds the main prize, the one paid for opening the final chest, so it is the
    // one previewed.
    const Reward* prize = rewardBuff && !rewardBuff->array.empty() ? rewardBuff->array.back() : nullptr;
    if (prize && preview) preview->sprite = prize->coinsInstead > 0 ? spriteMoney : prize->Preview;
    if (previewCaption)
        previewCaption->text = prize && prize->coinsInstead > 0
                                   ? "ALL GUNS UNLOCKED! +" + std::to_string(prize->coinsInstead) + " COINS"
                                   : "OPEN 3 CHESTS TO WIN IT!";
    buttonsClicked.clear();
    for (auto& s : selections) SetActive(s.Get(), false);
    for (auto& icon : buttonsIcon)
        if (icon) {
            // A spin still running must be stopped before the reset, or its next update would set
            // the icon's scale again.
            engine::Tweens::KillTarget(icon->transform());
            icon->transform().SetLocalEulerAngles({});
            icon->transform().SetLocalScale(engine::Vec3::One());
            icon->sprite = spriteChest;
        }
    for (auto& image : fakeButtonImages)
        if (image) {
            image->sprite = spriteBTGreen;
            image->sceneObject()->SetActive(true);
        }
    // Recorded only on the first run, while the labels are still where the layout put them; later
    // runs would record shifted positions. Missing labels get a zero entry, so the indices stay in
    // step with fakeButtonTexts.
    if (positionsLocalTXT.empty())
        for (auto& text : fakeButtonTexts) {
            engine::UIRect* rect = text ? text->Get<engine::UIRect>() : nullptr;
            positionsLocalTXT.push_back(rect ? rect->anchoredPosition : engine::Vec2{});
        }
    for (size_t i = 0; i < fakeButtonTexts.size(); ++i) {
        engine::Text* text = fakeButtonTexts[i].Get();
        if (!text) continue;
        if (auto* rect = text->Get<engine::UIRect>(); rect && i < positionsLocalTXT.size())
            rect->anchoredPosition = positionsLocalTXT[i];
        text->color = ColorAt(textsColor, 0);
    }
    for (auto& label : textsCoinsRW)
        if (label) label->sceneObject()->SetActive(false);
    for (auto& burst : coinsParticles) SetActive(burst.Get(), false);
    // The exit stays hidden until a chest has been opened.
    if (exitButton) exitButton->sceneObject()->SetActive(false);
}

// Show and Hide only switch visibility; resetting the chests is left to Initialize.
void UIPrize::Show() { sceneObject()->SetActive(true); }
void UIPrize::Hide() { sceneObject()->SetActive(false); }

void UIPrize::Click(int chest) {
    // A negative index is ruled out before the cast, which would otherwise make it a huge number.
    engine::Button* button = chest >= 0 ? At(buttons, size_t(chest)) : nullptr;
    if (!button) return;
    // Each chest is listed once, so the length of buttonsClicked is the number of different chests
    // opened.
    if (std::find(buttonsClicked.begin(), buttonsClicked.end(), button) == buttonsClicked.end()) {
        buttonsClicked.push_back(button);
        lastClicked = button;
    }
    // The second chest opened makes the size 2 and so takes slot 1.
    const Reward* reward = SlotReward(buttonsClicked.size() - 1);
    if (!reward) return;
    // A reward with nothing left to give does not raise its event; its fixed amount goes where a
    // drawn coin prize would be put.
    if (reward->coinsInstead > 0) {
        if (coinsCurrentPrize) coinsCurrentPrize->SetValue(reward->coinsInstead);
    } else if (reward->Get) {
        reward->Get->Raise();
    }
}

// Form without arguments for callers that reach it by name; it does nothing when paramsList is not
// set.
void UIPrize::UpdateLastButtonClicked() {
    if (paramsList) UpdateLastButtonClicked(*paramsList);
}

void UIPrize::UpdateLastButtonClicked(SharedStringList& params) {
    int k = IndexOf(lastClicked);
    if (k < 0) return;
    size_t chest = size_t(k);
    lastClicked->interactable = false;
    if (engine::UIImage* label = At(fakeButtonImages, chest)) label->sceneObject()->SetActive(false);
    // Read after the click has been handled, since the reward's event or the coinsInstead branch
    // of Click may have just set it.
    int coins = coinsCurrentPrize ? coinsCurrentPrize->Value() : 0;
    // True once every chest is open. The icon then takes the preview's picture, which Initialize
    // already chose.
    if (buttonsClicked.size() == buttons.size()) {
        SetActive(At(selections, chest), true);
        engine::UIImage* icon = At(buttonsIcon, chest);
        if (icon && preview) icon->sprite = preview->sprite;
        const Reward* prize = SlotReward(buttonsClicked.size() - 1);
        // A main prize replaced by coins is paid through the same path as an ordinary coin chest.
        if (prize && prize->coinsInstead > 0) OpenIntoCoins(chest, coins, params);
    } else {
        // The chests not just opened change to the pink button and the second text colour, marking
        // the step after the first opening.
        for (size_t i = 0; i < fakeButtonImages.size(); ++i)
            if (i != chest && fakeButtonImages[i]) fakeButtonImages[i]->sprite = spriteBTPink;
        for (size_t i = 0; i < fakeButtonTexts.size(); ++i) {
            engine::Text* text = fakeButtonTexts[i].Get();
            if (i == chest || !text) continue;
            // The shift is added to the recorded position and not to the current one, so opening a
            // second chest does not move the labels twice.
            if (auto* rect = text->Get<engine::UIRect>(); rect && i < positionsLocalTXT.size())
                rect->anchoredPosition = positionsLocalTXT[i] + engine::Vec2{kLabelShift, 0};
            text->color = ColorAt(textsColor, 1);
        }
        OpenIntoCoins(chest, coins, params);
    }
    if (exitButton && !exitButton->sceneObject()->activeSelf()) exitButton->sceneObject()->SetActive(true);
}

void UIPrize::OpenIntoCoins(size_t chest, int coins, SharedStringList& params) {
    // The text is filled in now, but the label is shown only when the spin ends.
    if (engine::Text* label = At(textsCoinsRW, chest)) label->text = "+" + std::to_string(coins);
    if (engine::UIImage* icon = At(buttonsIcon, chest)) {
        icon->sprite = spriteMoney;
        engine::Transform& t = icon->transform();
        engine::Tweens::KillTarget(t);
        t.SetLocalEulerAngles({});
        t.SetLocalScale(engine::Vec3::One());
        // The tween can outlast this screen, so the completion step checks the reference before
        // touching any member.
        engine::Ref<UIPrize> self(this);
        // The UI draws no rotation, so the spin also shows as the picture turning edge-on.
        engine::Transform* spun = &t;
        // The amount is taken now: a second chest opened during the spin draws a new one.
        engine::Tweens::LocalEulerTo(t, {0, 0, kSpinDegrees}, kSpinSeconds)
            .SetUpdate(engine::TweenUpdate::Real)
            .SetEase(engine::Ease::Linear)
            .OnUpdate([spun] {
                // The width follows the cosine of the turn: 0 degrees gives 1, 60 gives 0.5, and
                // 90 would give 0 but is held at 0.08.
                float turn = spun->localEulerAngles().z * engine::kDeg2Rad;
                float width = std::max(kMinFlipWidth, std::abs(std::cos(turn)));
                spun->SetLocalScale({width, 1, 1});
            })
            .OnComplete([self, spun, chest, coins] {
                // Restores the full width, whatever the last update left.
                spun->SetLocalScale(engine::Vec3::One());
                if (!self) return;
                self->PlayBurst(chest);
                if (engine::Text* label = At(self->textsCoinsRW, chest)) label->sceneObject()->SetActive(true);
                // The coins are added only when the spin ends, using the amount captured at the
                // start.
                KUI::KUIActions::AddCoinsAction.Raise(coins);
            });
    }
    // The parameters and coinsEarned are filled before onSource is raised, so its listeners find
    // the values of this prize. This happens at once, without waiting for the spin.
    params.Set(0, "reward");
    params.Set(1, "prize");
    params.Set(2, "coins");
    if (coinsEarned) coinsEarned->SetValue(coins);
    if (onSource) onSource->Raise();
}

void UIPrize::PlayBurst(size_t chest) {
    engine::SceneObject* burst = At(coinsParticles, chest);
    if (!burst) return;
    burst->SetActive(true);
    engine::Transform& t = burst->transform();
    // Stops a growth left from an earlier burst, so that two tweens do not drive the same scale.
    engine::Tweens::KillTarget(t);
    t.SetLocalScale({kBurstStartScale, kBurstStartScale, 1});
    engine::Tweens::ScaleTo(t, {kBurstEndScale, kBurstEndScale, 1}, kBurstSeconds).SetUpdate(engine::TweenUpdate::Real);
    // The fade lasts as long as the growth, so the burst is invisible when it reaches full size. A
    // burst without a UIGroup only grows.
    if (auto* group = burst->Get<engine::UIGroup>()) {
        group->alpha = 1;
        engine::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, kBurstSeconds)
            .SetUpdate(engine::TweenUpdate::Real)
            .SetTarget(burst);
    }
}

// The cast at the end picks the overload without arguments, because the bare name would be
// ambiguous.
void UIPrize::RegisterType() {
    engine::Reflect<UIPrize>("UIPrize")
        .Field("onSource", &UIPrize::onSource)
        .Field("coinsEarned", &UIPrize::coinsEarned)
        .Field("coinsCurrentPrize", &UIPrize::coinsCurrentPrize)
        .Required()
        .Field("paramsList", &UIPrize::paramsList)
        .Required()
        .Field("rewardBuff", &UIPrize::rewardBuff)
        .Required()
        .Field("spriteChest", &UIPrize::spriteChest)
        .Field("spriteMoney", &UIPrize::spriteMoney)
        .Field("spriteBTGreen", &UIPrize::spriteBTGreen)
        .Field("spriteBTPink", &UIPrize::spriteBTPink)
        .Field("textsColor", &UIPrize::textsColor)
        .Field("preview", &UIPrize::preview)
        .Required()
        .Field("previewCaption", &UIPrize::previewCaption)
        .Field("buttons", &UIPrize::buttons)
        .Field("selections", &UIPrize::selections)
        .Field("buttonsIcon", &UIPrize::buttonsIcon)
        .Field("fakeButtonImages", &UIPrize::fakeButtonImages)
        .Field("fakeButtonTexts", &UIPrize::fakeButtonTexts)
        .Field("textsCoinsRW", &UIPrize::textsCoinsRW)
        .Field("coinsParticles", &UIPrize::coinsParticles)
        .Field("exitButton", &UIPrize::exitButton)
        .Required()
        .Method("Initialize", &UIPrize::Initialize)
        .Method("Show", &UIPrize::Show)
        .Method("Hide", &UIPrize::Hide)
        .Method("Click", &UIPrize::Click)
        .Method("UpdateLastButtonClicked", static_cast<void (UIPrize::*)()>(&UIPrize::UpdateLastButtonClicked));
}
