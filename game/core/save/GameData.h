// The saved record of all progress (coins, level, skins, guns, challenge index, trial state).
// A data asset owned by SaveManager; the stored JSON text replaces its values at load.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Json.h"
#include "game/economy/ItemData.h"

class GameData : public engine::Asset {
public:
    // Limits no honest game reaches: they keep arithmetic on saved numbers far from overflow.
    static constexpr int32_t kMaxLevel = 1'000'000;
    static constexpr int32_t kMaxCoins = 1'000'000'000;
    static constexpr int32_t kMaxItems = 10'000;  // entries of a gun or skin catalogue

    int32_t Coins = 0;
    int32_t CurrentSkin = -1;               // index of the worn skin, -1 none
    int32_t LastUnlockedLevel = 0;          // the level number to play next
    int32_t LastRevealedSkinIndex = -1;     // -1 none
    float CurrentSkinUnlockPercentage = 0;  // 0-1, progress towards revealing the next skin
    int32_t CurrentGun = 0;
    bool TrialMode = false;
    bool PermanentTrialGunOfferAccepted = false;
    int32_t LastChallengeIndex = -1;  // -1 none
    std::vector<SkinData> SkinDataList;
    std::vector<GunData> GunDataList;
    std::vector<int32_t> UnlockedGunsIndexesOrderedList{0};
    bool firstRewarded = false;

    // The new-record values (does not save).
    void Initialize();
    // Copies all thirteen fields of other (the lists are taken over).
    void Assign(GameData&& other);

    // The stored form: one JSON object, members named after the fields.
    engine::Json ToJson() const;
    // Reads a stored object: members in any order, unknown ones ignored, missing ones at their
    // new-record value. A member of the wrong type keeps its new-record value, one out of range
    // takes the nearest valid value (MendRanges); each is described once in problems. False
    // (record untouched) when the text is not a JSON object.
    static bool FromJson(std::string_view text, GameData& out, std::vector<std::string>& problems);

    // Brings each member into the range the record alone can know (levels and coins not negative
    // and below the limits above, the percentage in [0, 1], indices not below "none", a worn item
    // out of range replaced by the new record's), one line in
    // problems per value that was out: the member, its value and what is used instead. Item lists
    // are cut to kMaxItems.
    void MendRanges(std::vector<std::string>& problems);
    // The same for the gun indices once the catalogue's size is known: the worn gun within it
    // (else the first), and each unlocked index within it and listed once.
    void MendGunIndices(int gunCount, std::vector<std::string>& problems);
    // The worn skin within a catalogue of skinCount (else none), the last revealed one at most
    // its last.
    void MendSkinIndices(int skinCount, std::vector<std::string>& problems);

    // Also registers the saved item records its two lists hold.
    static void RegisterType();

private:
    // asWritten: the text of values the parser could not hold, by member, for the report.
    void MendRanges(std::vector<std::string>& problems, const std::map<std::string, std::string>& asWritten);
};
