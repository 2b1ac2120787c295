/*
 * Converts the progress record to and from its stored JSON form and defines the values of a new
 * record. Reading starts from those values in a temporary record, replaces the members that pass
 * their type check, and hands the result over through Assign only at the end, so text that is not
 * an object leaves the target alone. The same set of fields runs through Initialize, Assign,
 * ToJson, FromJson and RegisterType, and a new field has to be added to all five to be reset,
 * loaded, stored and registered.
 */
#include "game/core/save/GameData.h"

#include <cmath>
#include <limits>

#include "engine/data/Reflect.h"

namespace {

using engine::Json;

// Starts from an explicit array so that an empty list is stored as [] and not as null, which
// ReadItems would refuse. Taking each element as ItemData lets one function serve skins and guns.
Json EncodeItems(const auto& items) {
    Json out = Json::array();
    for (const ItemData& item : items) out.push_back({{"Unlocked", item.Unlocked}, {"Discovered", item.Discovered}});
    return out;
}

// Each reader leaves `out` alone and returns false when the value has the wrong type.
bool ReadInt(const Json& v, int32_t& out) {
    if (!v.is_number()) return false;
    // A double holds every int32 value exactly, so the checks can run before the narrowing cast,
    // which is undefined for values out of range. 3.0 is accepted as 3; 2.5 and 3000000000 are
    // refused.
    double d = v.get<double>();
    if (std::floor(d) != d || d < std::numeric_limits<int32_t>::lowest() || d > std::numeric_limits<int32_t>::max())
        return false;
    out = int32_t(d);
    return true;
}

// Whole numbers are accepted as well, so a stored 0 reads as 0.0.
bool ReadFloat(const Json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

bool ReadBool(const Json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

// All or nothing: entries are decoded into a local list that replaces out only when every one has
// passed. In [{"Unlocked": true}, 5] the second entry is no object, so the first is dropped too
// and out keeps its old contents.
template <class Item>
bool ReadItems(const Json& v, std::vector<Item>& out) {
    if (!v.is_array()) return false;
    std::vector<Item> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& e = v[i];
        if (!e.is_object()) return false;
        // A missing flag is false, as in a record created from nothing.
        if (auto u = e.find("Unlocked"); u != e.end() && !ReadBool(*u, items[i].Unlocked)) return false;
        if (auto d = e.find("Discovered"); d != e.end() && !ReadBool(*d, items[i].Discovered)) return false;
    }
    out = std::move(items);
    return true;
}

// Follows the same rule as ReadItems: [0, 2.5] is refused as a whole because ReadInt refuses 2.5.
bool ReadInts(const Json& v, std::vector<int32_t>& out) {
    if (!v.is_array()) return false;
    std::vector<int32_t> values(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (!ReadInt(v[i], values[i])) return false;
    out = std::move(values);
    return true;
}

}  // namespace

// Resets an already used record too, which is why the lists are emptied explicitly. Index 0 goes
// into the unlocked gun list to match CurrentGun, while GunDataList itself starts empty.
void GameData::Initialize() {
    TrialMode = false;
    PermanentTrialGunOfferAccepted = false;
    CurrentSkinUnlockPercentage = 0;
    CurrentGun = 0;
    Coins = 0;
    CurrentSkin = -1;
    LastUnlockedLevel = 0;
    LastRevealedSkinIndex = -1;
    LastChallengeIndex = -1;
    SkinDataList = {};
    GunDataList = {};
    UnlockedGunsIndexesOrderedList.clear();
    UnlockedGunsIndexesOrderedList.push_back(0);
    firstRewarded = false;
}

// Works field by field and leaves the Asset base of the target untouched, so the record stays the
// same asset with new values. A field left out here would be read by FromJson and then lost.
void GameData::Assign(GameData&& o) {
    Coins = o.Coins;
    CurrentSkin = o.CurrentSkin;
    LastUnlockedLevel = o.LastUnlockedLevel;
    LastRevealedSkinIndex = o.LastRevealedSkinIndex;
    CurrentSkinUnlockPercentage = o.CurrentSkinUnlockPercentage;
    CurrentGun = o.CurrentGun;
    TrialMode = o.TrialMode;
    PermanentTrialGunOfferAccepted = o.PermanentTrialGunOfferAccepted;
    LastChallengeIndex = o.LastChallengeIndex;
    SkinDataList = std::move(o.SkinDataList);
    GunDataList = std::move(o.GunDataList);
    UnlockedGunsIndexesOrderedList = std::move(o.UnlockedGunsIndexesOrderedList);
    firstRewarded = o.firstRewarded;
}

// The member names must match those FromJson looks up: after a rename on one side, the stored
// value is ignored and the new-record value is used without a report.
engine::Json GameData::ToJson() const {
    Json out = Json::object();
    out["Coins"] = Coins;
    out["CurrentSkin"] = CurrentSkin;
    out["LastUnlockedLevel"] = LastUnlockedLevel;
    out["LastRevealedSkinIndex"] = LastRevealedSkinIndex;
    out["CurrentSkinUnlockPercentage"] = CurrentSkinUnlockPercentage;
    out["CurrentGun"] = CurrentGun;
    out["TrialMode"] = TrialMode;
    out["PermanentTrialGunOfferAccepted"] = PermanentTrialGunOfferAccepted;
    out["LastChallengeIndex"] = LastChallengeIndex;
    out["SkinDataList"] = EncodeItems(SkinDataList);
    out["GunDataList"] = EncodeItems(GunDataList);
    out["UnlockedGunsIndexesOrderedList"] = UnlockedGunsIndexesOrderedList;
    out["firstRewarded"] = firstRewarded;
    return out;
}

bool GameData::FromJson(std::string_view text, GameData& out, std::vector<std::string>& problems) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so one
    // test covers both bad syntax and a valid document such as [] or 5.
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return false;
    GameData r;
    r.Initialize();
    // Reports only a member that is present and refused; a missing one is silent. "Coins": "12"
    // leaves Coins at 0 and adds a problem naming the type string. A number refused by ReadInt,
    // such as 2.5, is reported the same way, with the type given as number.
    auto read = [&](const char* name, auto reader, auto& field) {
        auto it = doc.find(name);
        if (it == doc.end() || reader(*it, field)) return;
        problems.push_back(std::string("member \"") + name + "\" has the wrong type (" + it->type_name() +
                           "); the new-record value is used");
    };
    read("Coins", ReadInt, r.Coins);
    read("CurrentSkin", ReadInt, r.CurrentSkin);
    read("LastUnlockedLevel", ReadInt, r.LastUnlockedLevel);
    read("LastRevealedSkinIndex", ReadInt, r.LastRevealedSkinIndex);
    read("CurrentSkinUnlockPercentage", ReadFloat, r.CurrentSkinUnlockPercentage);
    read("CurrentGun", ReadInt, r.CurrentGun);
    read("TrialMode", ReadBool, r.TrialMode);
    read("PermanentTrialGunOfferAccepted", ReadBool, r.PermanentTrialGunOfferAccepted);
    read("LastChallengeIndex", ReadInt, r.LastChallengeIndex);
    read("SkinDataList", ReadItems<SkinData>, r.SkinDataList);
    read("GunDataList", ReadItems<GunData>, r.GunDataList);
    read("UnlockedGunsIndexesOrderedList", ReadInts, r.UnlockedGunsIndexesOrderedList);
    read("firstRewarded", ReadBool, r.firstRewarded);
    // Reached even when problems were found, so one bad member does not cost the player the rest
    // of the record.
    out.Assign(std::move(r));
    return true;
}

void GameData::RegisterType() {
    using engine::Reflect;
    Reflect<ItemData>("ItemData").Field("Unlocked", &ItemData::Unlocked).Field("Discovered", &ItemData::Discovered);
    Reflect<SkinData>("SkinData").Field("Unlocked", &SkinData::Unlocked).Field("Discovered", &SkinData::Discovered);
    Reflect<GunData>("GunData").Field("Unlocked", &GunData::Unlocked).Field("Discovered", &GunData::Discovered);
    using G = GameData;
    Reflect<G>("GameData")
        .Field("Coins", &G::Coins)
        .Field("CurrentSkin", &G::CurrentSkin)
        .Field("LastUnlockedLevel", &G::LastUnlockedLevel)
        .Field("LastRevealedSkinIndex", &G::LastRevealedSkinIndex)
        .Field("CurrentSkinUnlockPercentage", &G::CurrentSkinUnlockPercentage)
        .Field("CurrentGun", &G::CurrentGun)
        .Field("TrialMode", &G::TrialMode)
        .Field("PermanentTrialGunOfferAccepted", &G::PermanentTrialGunOfferAccepted)
        .Field("LastChallengeIndex", &G::LastChallengeIndex)
        .Field("SkinDataList", &G::SkinDataList)
        .Field("GunDataList", &G::GunDataList)
        .Field("UnlockedGunsIndexesOrderedList", &G::UnlockedGunsIndexesOrderedList)
        .Field("firstRewarded", &G::firstRewarded);
}
