/*
 * Turns the player's record into JSON and back, and brings what was read into range. FromJson
 * fills a local record: it starts from the new-record values, a typed reader overwrites each
 * member that is present and well formed, MendRanges corrects the results, and Assign hands them
 * over in one go. Problems are collected as text instead of stopping the read, so one bad member
 * costs only itself. Indices are checked against kMaxItems while reading, and against the real
 * catalogue size through MendGunIndices and MendSkinIndices. A new field belongs in Initialize,
 * Assign, ToJson, FromJson and RegisterType alike.
 */
#include "game/core/save/GameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/data/OverflowingNumbers.h"
#include "engine/data/Reflect.h"

namespace {

using engine::Json;

// Starts from an explicit array because a default Json is null: an empty list must be stored as
// [], or ReadItems would refuse it at the next load.
Json EncodeItems(const auto& items) {
    Json out = Json::array();
    for (const ItemData& item : items) out.push_back({{"Unlocked", item.Unlocked}, {"Discovered", item.Discovered}});
    return out;
}

// Each reader leaves `out` alone and returns false when the value has the wrong type. A whole
// number beyond 32 bits is read as the nearest 32-bit one, for MendRanges.
bool ReadInt(const Json& v, int32_t& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // A whole number written with a fraction, such as 2.0, passes; 2.5 is refused.
    if (std::floor(d) != d) return false;
    // Clamped while still a double, since casting a double that int32_t cannot hold is undefined.
    out = int32_t(std::clamp<double>(d, std::numeric_limits<int32_t>::lowest(), std::numeric_limits<int32_t>::max()));
    return true;
}

// A number beyond the float range is read as the largest float of its sign, for MendRanges.
bool ReadFloat(const Json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    constexpr double kLargest = std::numeric_limits<float>::max();
    out = float(std::clamp(d, -kLargest, kLargest));
    return true;
}

// A number as the reports write it: a whole one without a fraction.
std::string Number(double value) {
    Json j = value;
    // Below 1e15 the cast to int64_t is exact, and it makes the text read 5 instead of 5.0.
    if (value == std::floor(value) && std::abs(value) < 1e15) j = int64_t(value);
    return j.dump();
}

std::string OutOfRange(const std::string& member, const std::string& value, const std::string& used) {
    return "member \"" + member + "\" is " + value + ", out of its range; " + used + " is used";
}

// Writes one line per value that was out of its range: the member, the value as the record
// wrote it and what is used instead.
struct Mender {
    std::vector<std::string>& problems;
    const std::map<std::string, std::string>& asWritten;

    // The value may already have been narrowed by ReadInt or ReadFloat, so the recorded text wins
    // when there is one. Without an entry, as in the catalogue checks, the number itself is
    // printed.
    std::string Written(const char* member, double value) const {
        auto it = asWritten.find(member);
        return it != asWritten.end() ? it->second : Number(value);
    }
    // Both bounds are valid values and pass without a report. A NaN fails both comparisons with
    // the bounds and would come out as hi, so the caller has to remove it first.
    template <class T>
    void Clamp(const char* member, T& value, T lo, T hi) const {
        if (value >= lo && value <= hi) return;
        T used = value < lo ? lo : hi;
        problems.push_back(OutOfRange(member, Written(member, double(value)), Number(double(used))));
        value = used;
    }
    // An index of a worn item that is not in its catalogue: the player wears the new record's.
    void Reset(const char* member, int32_t& value, int32_t lo, int32_t hi, int32_t fresh) const {
        if (value >= lo && value <= hi) return;
        problems.push_back(OutOfRange(member, Written(member, value), std::to_string(fresh)));
        value = fresh;
    }
};

// Drops the entries past the limit and keeps the order of the rest; a list of exactly kMaxItems
// stays whole and unreported.
template <class Item>
void CapList(const char* member, std::vector<Item>& list, std::vector<std::string>& problems) {
    if (list.size() <= size_t(GameData::kMaxItems)) return;
    problems.push_back("member \"" + std::string(member) + "\" has " + std::to_string(list.size()) +
                       " entries, more than any catalogue; the first " + std::to_string(GameData::kMaxItems) +
                       " are used");
    list.resize(size_t(GameData::kMaxItems));
}

bool ReadBool(const Json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

// Fills a separate list and moves it out only once every entry was accepted. One entry that is not
// an object, or one flag that is not a boolean, refuses the whole list.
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

// All or nothing like ReadItems: [0, 1.5] is refused whole. An entry beyond 32 bits is only
// clamped here; MendGunIndices drops it later.
bool ReadInts(const Json& v, std::vector<int32_t>& out) {
    if (!v.is_array()) return false;
    std::vector<int32_t> values(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (!ReadInt(v[i], values[i])) return false;
    out = std::move(values);
    return true;
}

}  // namespace

// Sets every field, because the record may still hold values from an earlier load or from its
// asset data.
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
    // Matches CurrentGun above: the gun worn in a new record is also in the unlocked list.
    UnlockedGunsIndexesOrderedList.push_back(0);
    firstRewarded = false;
}

// Touches only the record's own fields, not the engine::Asset base. The lists are moved from, so o
// should not be read afterwards.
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

// The names must match those FromJson looks up. A name changed on one side only is ignored at
// load, and the field silently returns to its new-record value.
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
    // A number too large for a double would make the parser reject the whole text, so such numbers
    // are nulled in a copy and remembered by member and token.
    std::string tamed(text);
    std::vector<engine::OverflowingNumber> huge = engine::NullOverflowingNumbers(tamed);
    Json doc = Json::parse(tamed, nullptr, /*allow_exceptions=*/false);
    // A failed parse gives a discarded value, which is not an object, so this one test covers both
    // broken text and a top-level array or number.
    if (!doc.is_object()) return false;
    GameData r;
    r.Initialize();
    // Numbers too large for the parser: a plain number member takes the limit of the number's
    // sign and is mended with the others, reported as written; anything else is new.
    std::map<std::string, std::string> asWritten;
    // Applies one reader to one member. A missing member returns without a report; there, and when
    // the reader refuses, the field keeps what Initialize gave it.
    auto read = [&](const char* name, auto reader, auto& field) {
        auto it = doc.find(name);
        if (it == doc.end()) return;
        auto tooLarge = std::find_if(huge.begin(), huge.end(), [&](const auto& n) { return n.member == name; });
        if (tooLarge != huge.end()) {
            bool negative = tooLarge->token.starts_with('-');
            // Coins written as 1e999 is null here. ReadInt gets 1e300 and gives 2147483647, which
            // MendRanges lowers to 1000000000 and reports as 1e999. ReadBool refuses a number, and
            // a list with a huge number inside is not null itself, so both go on to the report
            // below.
            if (it->is_null() && reader(Json(negative ? -1e300 : 1e300), field)) {
                asWritten[name] = tooLarge->token;
                return;
            }
            problems.push_back(std::string("member \"") + name + "\" holds " + tooLarge->token +
                               ", a number no record can hold; the new-record value is used");
            return;
        }
        // Kept before the reader narrows the number, so Coins at 3000000000 is reported as written
        // and not as 2147483647.
        if (it->is_number()) asWritten[name] = it->dump();
        if (reader(*it, field)) return;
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
    // Runs before Assign, so the caller's record receives only mended values.
    r.MendRanges(problems, asWritten);
    out.Assign(std::move(r));
    return true;
}

void GameData::MendRanges(std::vector<std::string>& problems) { MendRanges(problems, {}); }

void GameData::MendRanges(std::vector<std::string>& problems, const std::map<std::string, std::string>& asWritten) {
    Mender m{problems, asWritten};
    m.Clamp<int32_t>("Coins", Coins, 0, kMaxCoins);
    m.Reset("CurrentSkin", CurrentSkin, -1, kMaxItems - 1, -1);
    m.Clamp<int32_t>("LastUnlockedLevel", LastUnlockedLevel, 0, kMaxLevel);
    m.Clamp<int32_t>("LastRevealedSkinIndex", LastRevealedSkinIndex, -1, kMaxItems - 1);
    // Has to come before Clamp, which would turn a NaN into the upper bound, 1.
    if (std::isnan(CurrentSkinUnlockPercentage)) CurrentSkinUnlockPercentage = 0;  // JSON has no NaN
    m.Clamp<float>("CurrentSkinUnlockPercentage", CurrentSkinUnlockPercentage, 0, 1);
    // Done here although MendGunIndices checks the same member: this Mender knows the text as
    // written, and once the value is in range the later check adds no second report.
    m.Reset("CurrentGun", CurrentGun, 0, kMaxItems - 1, 0);
    m.Clamp<int32_t>("LastChallengeIndex", LastChallengeIndex, -1, kMaxLevel);
    CapList("SkinDataList", SkinDataList, problems);
    CapList("GunDataList", GunDataList, problems);
    // Cut before MendGunIndices, which reports entry by entry, so an oversized list cannot produce
    // more than kMaxItems of those lines.
    CapList("UnlockedGunsIndexesOrderedList", UnlockedGunsIndexesOrderedList, problems);
    MendGunIndices(kMaxItems, problems);
}

void GameData::MendGunIndices(int gunCount, std::vector<std::string>& problems) {
    // With an empty catalogue the range is still 0 to 0, so CurrentGun ends at 0 while the
    // unlocked list below becomes empty.
    Mender{problems, {}}.Reset("CurrentGun", CurrentGun, 0, std::max(gunCount, 1) - 1, 0);
    // The order of unlocking is kept; what is outside the catalogue or listed twice goes.
    std::set<int32_t> seen;
    std::vector<int32_t> kept;
    for (int32_t index : UnlockedGunsIndexesOrderedList) {
        // The insert runs only for an index inside the catalogue, and its second is false for a
        // repeat. With gunCount 3, the list 0, 2, 2, 5 becomes 0, 2, with one line for the
        // repeated 2 and one for 5.
        if (index >= 0 && index < gunCount && seen.insert(index).second) {
            kept.push_back(index);
            continue;
        }
        const char* why = index >= 0 && index < gunCount ? "listed twice" : "not a gun of the catalogue";
        problems.push_back("member \"UnlockedGunsIndexesOrderedList\" holds " + std::to_string(index) + ", " + why +
                           "; it is left out");
    }
    UnlockedGunsIndexesOrderedList = std::move(kept);
}

void GameData::MendSkinIndices(int skinCount, std::vector<std::string>& problems) {
    // Keep the braces: they extend the life of the empty map to that of m, whose asWritten is only
    // a reference.
    Mender m{problems, {}};
    m.Reset("CurrentSkin", CurrentSkin, -1, skinCount - 1, -1);
    // With skinCount 4, a 7 in both members leaves CurrentSkin at -1 but LastRevealedSkinIndex at
    // 3. The max keeps the upper bound from falling below -1.
    m.Clamp<int32_t>("LastRevealedSkinIndex", LastRevealedSkinIndex, -1, std::max(skinCount, 0) - 1);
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
