// A list of level templates (each with a Level component on its root). An empty entry is a
// slot the loader skips once.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Templates.h"
#include "game/core/levels/ILevelSet.h"

namespace Korvel::LevelManagement {

class LevelSetTemplate : public engine::Asset, public ILevelSet {
public:
    std::vector<engine::TemplateRef> levelTemplates;

    void ValidateLevelsList() {}  // a tool check; nothing at run time

    static void RegisterType();
};

}  // namespace Korvel::LevelManagement
