// The saved state of one catalogue entry (guns, skins).
#pragma once

struct ItemData {
    bool Unlocked = false;
    bool Discovered = false;
};
struct GunData : ItemData {};
struct SkinData : ItemData {};
