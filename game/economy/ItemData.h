// The saved state of one catalogue entry, and its two kinds in the save record.
#pragma once

struct ItemData {
    bool Unlocked = false;
    bool Discovered = false;
};

struct GunData : ItemData {};   // one gun of the catalogue
struct SkinData : ItemData {};  // one revealed skin
