// The saved state of one catalogue entry (guns, skins).
#pragma once

struct ItemData {
    bool Unlocked = false;
    bool Discovered = false;
};
