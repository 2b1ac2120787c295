// The end of a won level: closing the level complete screen. The offers and rewarded
// requests of the level end are not built yet.
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUITemplateManager.h"

using KUI::KUIActions;

void GameManager::GameCompletePanelCloseHandler() {
    if (KUI::KUITemplateManager* kit = KUI::KUITemplateManager::Instance()) kit->HideLevelCompleted();
    LevelManager* levels = LevelManager::Instance();
    int level = levels->Current();
    if (!InChallengeMode() && settings) {
        int sinceFirst = level - settings->firstLevelChallenge;
        bool offerLevel = sinceFirst == 0 || (sinceFirst > 0 && settings->ShowChallengeEveryNLevels > 0 &&
                                              sinceFirst % settings->ShowChallengeEveryNLevels == 0);
        if (offerLevel) {
            KUIActions::HideLevelLostAction.Raise();
            KUIActions::HideLevelCompleteAction.Raise();
            status = Status::ChallengeOffer;
            Raise(EnteredInChallengeOfferState);
            return;
        }
    }
    if (InChallengeMode()) {
        GameData& record = *SaveManager::Instance()->gameData;
        int count = levels->ChallengeLevelsCardinality();
        record.LastChallengeIndex = count > 0 ? (record.LastChallengeIndex + 1) % count : record.LastChallengeIndex + 1;
        challengeMode->SetValue(false);
    }
    StartGame();
}
