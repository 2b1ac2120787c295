/*
 * Fills the shared reward buffer by weighted draws and tells listeners when it is ready.
 * GenerateOutput empties the slots, sorts the rewards by weight and passes a working copy to one
 * of the two draw methods, so the _rewards table itself is not changed. Both methods turn a
 * percentage into a reward through Pick. Registering the type also installs a data check that
 * walks the scene and template files and reports tables that break the draw's rules.
 */
#include "game/economy/PrizeManager.h"

#include <algorithm>
#include <deque>
#include <string>

#include "engine/core/Random.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Json.h"
#include "engine/data/Reflect.h"
#include "game/core/signals/ValueSignal.h"
#include "game/economy/PrizeManagerSettings.h"
#include "game/economy/Reward.h"
#include "game/economy/RewardBuff.h"

namespace Korvel::PrizeManagement {

namespace {

// The first reward whose running sum of weights (each plus bonus) reaches r; -1 when the
// weights sum below r.
int Pick(const std::vector<Reward*>& rewards, int bonus, int r) {
    // The bonus is added to each weight, not once to the total: weights 30 and 50 with bonus 10
    // count as 40 and 60, so r = 40 picks the first and 41 the second.
    int sum = 0;
    for (size_t i = 0; i < rewards.size(); ++i) {
        sum += rewards[i]->Probability + bonus;
        if (sum >= r) return int(i);
    }
    return -1;
}

// --- the table's rules, checked on every PrizeManager the scene and template files hold

void CheckTable(const engine::Json& component, const std::string& file, const std::string& pointer) {
    const engine::Json* rewards = component.contains("_rewards") ? &component["_rewards"] : nullptr;
    size_t count = rewards && rewards->is_array() ? rewards->size() : 0;
    std::string at = pointer + "/_rewards";
    if (count == 0) {
        // An empty or absent table gets this one report; the return spares it the sum and size
        // reports that would follow from the same cause.
        engine::ReportDataError({file, at, "a reward table that is not empty (rewardNotEmpty)",
                                 rewards ? engine::DescribeJson(*rewards) : "no table"});
        return;
    }
    int sum = 0;
    for (const engine::Json& entry : *rewards) {
        // Entries that do not name a loadable Reward add nothing to the sum, so a broken reference
        // can also show up as a sum below 100.
        if (!entry.is_object() || !entry.contains("asset") || !entry["asset"].is_string()) continue;
        bool missing = false;
        auto* reward = dynamic_cast<Reward*>(engine::AssetDatabase::LoadIfPresent(entry["asset"].get<std::string>(), missing));
        if (reward) sum += reward->Probability;
    }
    if (sum != PrizeManager::kTotalWeight)
        engine::ReportDataError({file, at, "Probability values summing to 100 (probsCheck)",
                                 "a sum of " + std::to_string(sum)});
    bool repeats = component.value("CanRepeatePrizes", false);
    // When the data leaves the field out, the default comes from a fresh PrizeManager, so the
    // check follows the class if that default changes.
    int cardinality = component.contains("PrizesCardinality") && component["PrizesCardinality"].is_number_integer()
                          ? component["PrizesCardinality"].get<int>()
                          : PrizeManager{}.PrizesCardinality;
    if (!repeats && int(count) < cardinality)
        engine::ReportDataError({file, at,
                                 "at least PrizesCardinality (" + std::to_string(cardinality) +
                                     ") rewards without CanRepeatePrizes (rewardsArrayEnoughBig)",
                                 std::to_string(count) + " rewards"});
}

// Walks the object tree depth first and extends pointer at each step, so a report names the exact
// place, such as /roots/0/children/2/components/1/_rewards. The document itself goes through here
// too, which is why "roots" is searched beside "children".
void CheckObject(const engine::Json& object, const std::string& file, const std::string& pointer) {
    if (!object.is_object()) return;
    if (auto it = object.find("components"); it != object.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i) {
            const engine::Json& c = (*it)[i];
            if (c.is_object() && c.value("type", "") == "PrizeManager")
                CheckTable(c, file, pointer + "/components/" + std::to_string(i));
        }
    for (const char* list : {"children", "roots"})
        if (auto it = object.find(list); it != object.end() && it->is_array())
            for (size_t i = 0; i < it->size(); ++i)
                CheckObject((*it)[i], file, pointer + "/" + list + "/" + std::to_string(i));
}

void CheckPrizeTables(const std::string& dataPath) {
    if (!dataPath.ends_with(".json")) return;
    engine::JsonParseResult parsed = engine::ParseJsonFile(engine::DataPaths::Resolve(dataPath).string());
    // A file that does not parse is reported by the template check.
    if (parsed.status != engine::JsonParseResult::Status::Ok) return;
    CheckObject(parsed.value, engine::DataPaths::Display(dataPath), "");
}

}  // namespace

// The upper bound of Range is exclusive, so the + 1 lets 100 itself be drawn.
int PrizeManager::DrawPercent() { return engine::Random::Range(0, kTotalWeight + 1); }

void PrizeManager::GenerateOutput() {
    if (outBuff) {
        // Every slot starts as null, so one that no draw fills holds no reward from an earlier
        // round. A negative cardinality gives an empty buffer.
        outBuff->array.assign(size_t(std::max(0, PrizesCardinality)), nullptr);
        std::vector<Reward*> working;
        for (Reward* r : _rewards)
            if (r) working.push_back(r);
        std::stable_sort(working.begin(), working.end(),
                         [](const Reward* a, const Reward* b) { return a->Probability < b->Probability; });
        // The size test counts rewards of weight 0 as well, since they can fill slots from the
        // reserve. With too few rewards nothing is drawn and the slots stay null.
        if (CanRepeatePrizes)
            DrawWithRepeats(std::move(working));
        else if (size_t(PrizesCardinality) <= working.size())
            DrawWithoutRepeats(std::move(working));
    }
    // Raised even when no slot was filled, so listeners must cope with null entries.
    if (NewRewardBufferAvailable) NewRewardBufferAvailable->Raise();
}

void PrizeManager::DrawWithRepeats(std::vector<Reward*> working) {
    // Without this, r = 0 would pick a reward of weight 0, because the running sum already reaches
    // 0 at the first entry.
    std::erase_if(working, [](const Reward* r) { return r->Probability == 0; });
    for (Reward*& slot : outBuff->array) {
        int pick = Pick(working, 0, drawPercent());
        if (pick >= 0) slot = working[size_t(pick)];
    }
}

void PrizeManager::DrawWithoutRepeats(std::vector<Reward*> working) {
    // Rewards of no weight are never drawn; they fill the slots left once the others are out.
    std::deque<Reward*> reserve;
    for (Reward* r : _rewards)
        if (r && r->Probability == 0) reserve.push_back(r);
    std::erase_if(working, [](const Reward* r) { return r->Probability == 0; });
    int previous = -1;
    for (Reward*& slot : outBuff->array) {
        int share = 0;
        if (previous >= 0) {
            // The last winner leaves the list and its weight is split evenly over the rest. If 20
            // wins from 20, 30 and 50, the share is 20 / 2 = 10 and the next draw sees 40 and 60.
            // The index is still valid here because the list has not changed since Pick returned
            // it.
            int weight = working[size_t(previous)]->Probability;
            working.erase(working.begin() + previous);
            if (!working.empty()) share = int(float(weight) / float(working.size()));
        }
        if (working.empty()) {
            if (!reserve.empty()) {
                slot = reserve.front();
                reserve.pop_front();
            }
            // Forgets the winner just erased; otherwise the next slot would index into the empty
            // list.
            previous = -1;
            continue;
        }
        previous = Pick(working, share, drawPercent());
        if (previous >= 0) slot = working[size_t(previous)];
    }
}

void PrizeManager::RegisterType() {
    engine::Reflect<PrizeManager>("PrizeManager")
        .Field("CanRepeatePrizes", &PrizeManager::CanRepeatePrizes)
        .Field("PrizesCardinality", &PrizeManager::PrizesCardinality)
        .Field("_rewards", &PrizeManager::_rewards)
        .Field("outBuff", &PrizeManager::outBuff)
        .Required()
        .Field("NewRewardBufferAvailable", &PrizeManager::NewRewardBufferAvailable)
        .Required()
        .Field("settings", &PrizeManager::settings)
        .Method("GenerateOutput", &PrizeManager::GenerateOutput);
    // A static local is initialised once, so calling RegisterType again does not add the
    // validators a second time.
    static const bool validatorsRegistered = [] {
        for (const char* folder : {"scenes", "templates", "resources", "levels"})
            engine::RegisterDataValidator(folder, &CheckPrizeTables);
        return true;
    }();
    (void)validatorsRegistered;
}

}  // namespace Korvel::PrizeManagement
