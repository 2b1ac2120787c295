// The gun shop's free-coins video: once it has paid out, the coins are reported to analytics
// as a source and added through the wallet's hub slot.
#include "engine/core/Ref.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/RVManager.h"
#include "game/ui_kit/KUIActions.h"

namespace {
constexpr const char* kFreeCoinsPlacement = "GetFreeCoins";
}  // namespace

void GameManager::RequestCoinsShop() {
    engine::Ref<GameManager> self(this);
    RVManager::Instance()->RequestRV(
        [self] {
            if (!self) return;
            int coins = self->settings ? self->settings->CoinsRewardButton : 0;
            if (self->paramsList) {
                self->paramsList->Set(0, "video");
                self->paramsList->Set(1, "gunStore");
                self->paramsList->Set(2, "coins");
            }
            if (self->coinsEarned) self->coinsEarned->SetValue(coins);
            self->Raise(self->OnSourceGunStoreVideo);
            KUI::KUIActions::AddCoinsAction.Raise(coins);
        },
        kFreeCoinsPlacement);
}
