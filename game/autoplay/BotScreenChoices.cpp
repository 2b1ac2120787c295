#include "game/autoplay/BotScreenChoices.h"

#include <string>

namespace {

constexpr const char* kShopCards[] = {"ButtonShopItem0", "ButtonShopItem1", "ButtonShopItem2"};
constexpr int kVideoCard = 1;
constexpr const char* kChests[] = {"ButtonChest0", "ButtonChest1", "ButtonChest2"};
constexpr int kVideoCardEveryNShops = 3;
constexpr int kCoinsVideoEveryNShops = 4;
constexpr int kMultiplyEveryNWins = 3;

}  // namespace

std::string BotScreenChoices::Choose(const Visible& visible, bool onMainMenu) {
    std::string choice = Decide(visible, onMainMenu);
    waits_ = choice == kWait ? waits_ + 1 : 0;
    return choice;
}

std::string BotScreenChoices::Decide(const Visible& visible, bool onMainMenu) {
    // The gun trial: the first offer is taken, then every other one; the trial gun is kept
    // at the second chance, so both answers of both panels come up.
    if (visible("ButtonTryGun") || visible("ButtonNoThanksTry"))
        return tryOffers_ % 2 == 0 && visible("ButtonTryGun") ? "ButtonTryGun" : "ButtonNoThanksTry";
    if (visible("ButtonKeepGun") || visible("ButtonNoThanksKeep"))
        return keepOffers_ % 2 == 1 && visible("ButtonKeepGun") ? "ButtonKeepGun" : "ButtonNoThanksKeep";

    if (visible("ButtonAcceptChallenge") || visible("ButtonDeclineChallenge"))
        return challengeOffers_ % 2 == 0 && visible("ButtonAcceptChallenge") ? "ButtonAcceptChallenge"
                                                                             : "ButtonDeclineChallenge";
    if (visible("ButtonChallengeContinue")) return "ButtonChallengeContinue";
    if (visible("ButtonChallengeFailedContinue")) return "ButtonChallengeFailedContinue";

    // A revealed skin: every other one is taken. The pass button comes up before the get
    // button, so a wanted skin is waited for.
    bool wantSkin = skinsRevealed_ % 2 == 0;
    if (visible("ButtonGetSkin") && wantSkin) return "ButtonGetSkin";
    if (visible("ButtonLoseSkin")) return wantSkin && waits_ < kMaxWaits ? std::string(kWait) : "ButtonLoseSkin";
    if (visible("ButtonSkinContinue")) return "ButtonSkinContinue";

    if (visible("ButtonMultiply") && !multiplyDecided_) {
        multiplyDecided_ = true;
        if (multiplyOffers_++ % kMultiplyEveryNWins == 1) return "ButtonMultiply";
    }

    for (const char* chest : kChests)
        if (visible(chest)) return chest;
    if (visible("ButtonPrizeContinue")) return "ButtonPrizeContinue";

    std::string shop = Shop(visible);
    if (!shop.empty()) return shop;
    if (onMainMenu || visible("ButtonCloseCollection")) return Collection(visible);
    return {};
}

// Every card is tried once a visit (a card the coins do not reach changes nothing); the
// video card and the coins video only now and then.
std::string BotScreenChoices::Shop(const Visible& visible) {
    if (!visible("ButtonShopContinue")) return {};
    for (int i = 0; i < 3; ++i) {
        if (shopCardTried_[i] || !visible(kShopCards[i])) continue;
        if (i == kVideoCard && shops_ % kVideoCardEveryNShops != 0) continue;
        return kShopCards[i];
    }
    if (!coinsVideoTried_ && shops_ % kCoinsVideoEveryNShops == 1 && visible("ButtonShopCoinsVideo"))
        return "ButtonShopCoinsVideo";
    return "ButtonShopContinue";
}

// After a new gun: open the collection, equip one of its guns, close it.
std::string BotScreenChoices::Collection(const Visible& visible) {
    if (visible("ButtonCloseCollection")) {
        if (collectionVisitWanted_ && !collectionItemTapped_ && visible("ButtonGunItem")) return "ButtonGunItem";
        return "ButtonCloseCollection";
    }
    if (collectionVisitWanted_ && visible("ButtonGunStore")) return "ButtonGunStore";
    return {};
}

void BotScreenChoices::Tapped(std::string_view name) {
    if (name == "ButtonTryGun" || name == "ButtonNoThanksTry") ++tryOffers_;
    if (name == "ButtonKeepGun" || name == "ButtonNoThanksKeep") ++keepOffers_;
    if (name == "ButtonAcceptChallenge" || name == "ButtonDeclineChallenge") ++challengeOffers_;
    if (name == "ButtonGetSkin" || name == "ButtonLoseSkin") ++skinsRevealed_;
    for (int i = 0; i < 3; ++i)
        if (name == kShopCards[i]) shopCardTried_[i] = true;
    if (name == "ButtonShopCoinsVideo") coinsVideoTried_ = true;
    if (name == "ButtonShopContinue") ++shops_;
    if (name == "ButtonGunItem") collectionItemTapped_ = true;
    if (name == "ButtonCloseCollection") {
        collectionVisitWanted_ = false;
        collectionItemTapped_ = false;
    }
}

void BotScreenChoices::NewLevel() {
    multiplyDecided_ = false;
    for (bool& tried : shopCardTried_) tried = false;
    coinsVideoTried_ = false;
    waits_ = 0;
}
