// The saved state of one catalogue entry (a gun or a skin).
#pragma once

struct ItemData {
    bool Unlocked = false;
    bool Discovered = false;
    bool operator==(const ItemData&) const = default;
};
