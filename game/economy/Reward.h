// Placeholder of the prize reward record (economy work, prizes): what the gun catalogue reads.
#pragma once
#include <string>

struct Reward {
    static void RegisterType();

    std::string tag;
    std::string Preview;  // sprite path of the preview icon
};
