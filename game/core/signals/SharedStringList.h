// A shared list of strings read and written by index (analytics parameters). Writing past
// the end grows the list with empty strings; reading past it gives "".
#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"

class SharedStringList : public engine::Asset {
public:
    std::vector<std::string> Value;

    const std::string& Get(int index) const;
    void Set(int index, std::string text);

    static void RegisterType();
};
