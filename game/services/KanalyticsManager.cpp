/*
 * Listens to the five class-wide slots while enabled and forwards each raise to the analytics SDK.
 * Level events first store their number in currentLevel; completions and failures are then sent at
 * once, while a start goes through a routine that may delay it. A resource event carries only its
 * direction as an argument and takes the rest from the static fields, which must be filled before
 * the raise.
 */
#include "game/services/KanalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/time/Time.h"
#include "game/services/KGDPR.h"
#include "game/services/PersistentInstance.h"
#include "game/services/ShortestDecimal.h"

namespace Korvel::Analytics {
namespace {

using SDK = engine::Analytics;

// A level start this soon after consent could reach the SDK before it has started...
constexpr float kConsentSettleSeconds = 1.0f;
// ...so it is sent this much later.
constexpr float kLevelStartDelaySeconds = 1.0f;
constexpr const char* kLevelPrefix = "Level_";

// Level 7 gives "Level_7". The three progression events share this, so the start and the end of
// one level carry the same id.
std::string LevelId(int level) { return kLevelPrefix + std::to_string(level); }

}  // namespace

void KanalyticsManager::RegisterType() {
    engine::Reflect<KanalyticsManager>("KanalyticsManager")
        .Field("debug", &KanalyticsManager::debug)
        .Field("currentLevel", &KanalyticsManager::currentLevel);
}

void KanalyticsManager::OnCreate() {
    // A duplicate is disabled at once: it must never add a second set of handlers before it goes.
    if (!Korvel::ClaimPersistentInstance(instance, *this)) SetEnabled(false);
}

void KanalyticsManager::OnEnable() {
    OnLevelStart.Add(this, &KanalyticsManager::LevelStart);
    OnLevelCompleted.Add(this, &KanalyticsManager::LevelCompleted);
    OnLevelFaild.Add(this, &KanalyticsManager::LevelFaild);
    OnDesigEvent.Add(this, &KanalyticsManager::DesignEvent);
    OnResourceEvent.Add(this, &KanalyticsManager::ResourceEvent);
}

// Must mirror OnEnable: a slot added there and not removed here would keep calling a disabled
// manager.
void KanalyticsManager::OnDisable() {
    OnLevelStart.Remove(this, &KanalyticsManager::LevelStart);
    OnLevelCompleted.Remove(this, &KanalyticsManager::LevelCompleted);
    OnLevelFaild.Remove(this, &KanalyticsManager::LevelFaild);
    OnDesigEvent.Remove(this, &KanalyticsManager::DesignEvent);
    OnResourceEvent.Remove(this, &KanalyticsManager::ResourceEvent);
}

void KanalyticsManager::LevelStart(int lvl) {
    currentLevel = lvl;
    // With consent at 10.0, a start at 10.4 is 0.4 seconds later, under the limit, so it waits one
    // second. A start at 12.0 gives 2.0 and a wait of zero. Both times are unscaled, so the game's
    // time scale does not affect the comparison.
    float sinceConsent = engine::Time::unscaledTime() - GDPR::KGDPR::timeInitializationCall;
    StartRoutine(LevelStartAfter(sinceConsent < kConsentSettleSeconds ? kLevelStartDelaySeconds : 0.0f));
}

// The routine carries no level number; LevelStartEvent reads currentLevel when the wait is over.
engine::Routine KanalyticsManager::LevelStartAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    LevelStartEvent();
}

void KanalyticsManager::LevelStartEvent() {
    Message("KAnalitics:StartedLevel_:" + std::to_string(currentLevel));
    SDK::NewProgressionEvent(SDK::ProgressionStatus::Start, LevelId(currentLevel));
}

void KanalyticsManager::LevelCompleted(int lvl) {
    currentLevel = lvl;
    SDK::NewProgressionEvent(SDK::ProgressionStatus::Complete, LevelId(lvl));
    Message("KAnalitics:Completed:Level_:" + std::to_string(lvl));
}

void KanalyticsManager::LevelFaild(int lvl) {
    currentLevel = lvl;
    SDK::NewProgressionEvent(SDK::ProgressionStatus::Fail, LevelId(lvl));
    Message("KAnalitics:Faild:Level_:" + std::to_string(lvl));
}

void KanalyticsManager::DesignEvent(const std::string& id) {
    SDK::NewDesignEvent(id);
    Message("KAnalitics:DesignEvent:" + id);
}

void KanalyticsManager::ResourceEvent(FlowType flowType) {
    // The four static fields keep their values after the event, so whoever raises the slot has to
    // set all of them each time.
    SDK::NewResourceEvent(flowType, currency, amount, itemType, itemID);
    // ShortestDecimal writes an amount of 50 as "50", where std::to_string would give "50.000000".
    // A flow other than Source is labelled Sink.
    Message(std::string("KAnalitics:ResourceEvent:") + (flowType == FlowType::Source ? "Source:" : "Sink:") + currency +
            ":" + ShortestDecimal(amount) + ":" + itemType + ":" + itemID);
}

void KanalyticsManager::Message(const std::string& message) {
    // The debug switch affects only the log; the SDK events are sent either way.
    if (debug) engine::Log::Info("<color=yellow>" + message + "</color>");
}

}  // namespace Korvel::Analytics
