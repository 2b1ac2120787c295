/*
 * Decides whether a reward is granted at once or has to be earned by a video, and reports both
 * requests and first views. The two callback forms end in one path, which hands the callback to
 * the ads manager. The signal form keeps its event in _eventToRaise and raises it through
 * RaiseEvent when the manager calls back. Apart from these requests, the ad network's rewarded
 * event leads to the first-watched reports, once per save and once per run.
 */
#include "game/core/flow/RVManager.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AdsMediation.h"
#include "game/core/flow/GameManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/core/signals/ValueSignal.h"
#include "game/services/KADSManager.h"
#include "game/services/KanalyticsManager.h"

using Korvel::ADS::KADSManager;

void RVManager::RegisterType() {
    engine::Reflect<RVManager>("RVManager")
        .Field("force_no_ads", &RVManager::force_no_ads)
        .Required()
        .Field("OnNoRWVideoAvailable", &RVManager::OnNoRWVideoAvailable)
        .Property("ad_name", &RVManager::ad_name, &RVManager::set_ad_name);
}

void RVManager::OnStart() {
    engine::AdsMediation::OnRewardedVideoRewarded.Add(this, &RVManager::GAFirstRewarded);
}

// Without a GameManager ads count as off, so a request is then granted at once.
bool RVManager::AdsOn() {
    GameManager* game = GameManager::InstanceOrNull();
    return game && game->adsON;
}

void RVManager::RequestRV(std::function<void()> callback, const std::string& placement) {
    // Wraps the plain callback in the placement form, dropping the placement, so that both code
    // forms share one path.
    RequestRV(PlacementCallback([callback = std::move(callback)](const engine::AdsPlacement*) {
                  if (callback) callback();
              }),
              placement);
}

void RVManager::RequestRV(PlacementCallback callback, const std::string& placement) {
    if (!AdsOn()) {
        // A null placement tells the callback that no video was shown, so it must not read the
        // placement unchecked.
        if (callback) callback(nullptr);
        return;
    }
    KADSManager::OnShowRewardedVideo.Raise(std::move(callback));
    GAClickedOnReward(placement);
}

void RVManager::RequestRV(GameSignal* event) {
    _eventToRaise = event;
    if (!AdsOn() || (force_no_ads && force_no_ads->Value())) {
        if (event) event->Raise();
        return;
    }
    adName_.clear();
    GAClickedOnReward("");
    // The video may outlast this object; the reference is tested when the callback runs, and
    // nothing is raised if the gateway is gone.
    engine::Ref<RVManager> self(this);
    KADSManager::OnShowRewardedVideo.Raise([self](const engine::AdsPlacement* placement) {
        if (self) self->RaiseEvent(placement);
    });
}

void RVManager::RaiseEvent(const engine::AdsPlacement*) {
    if (_eventToRaise) _eventToRaise->Raise();
}

void RVManager::SendDesignEvent(const std::string& prefix) {
    LevelManager* levels = LevelManager::InstanceOrNull();
    // The level goes last: placement X on level 5 is sent as "Rewarded:X:Triggered:Level_5".
    // Without a level manager the number is 0.
    Korvel::Analytics::KanalyticsManager::OnDesigEvent.Raise(prefix + ":Level_" +
                                                             std::to_string(levels ? levels->Current() : 0));
}

void RVManager::GAClickedOnReward(const std::string& name) { SendDesignEvent("Rewarded:" + name + ":Triggered"); }

void RVManager::GAFirstRewarded(const engine::AdsPlacement&) {
    const std::string& holder = sceneObject()->name();
    SaveManager* save = SaveManager::InstanceOrNull();
    // The flag lives in the save, so this is sent once per saved game, and the save is written
    // only when the flag changes. The session report below has its own flag, so one video can send
    // both.
    if (save && save->gameData && !save->gameData->firstRewarded) {
        save->gameData->firstRewarded = true;
        SendDesignEvent("Rewarded:FirstWatched:" + holder);
        save->Save();
    }
    if (firstRewardedNewSession) {
        SendDesignEvent("Rewarded:FirstWatchedSession:" + holder);
        firstRewardedNewSession = false;
    }
}
