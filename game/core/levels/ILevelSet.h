// Marker of a level list (templates or scenes).
#pragma once

namespace Korvel::LevelManagement {

class ILevelSet {
public:
    virtual ~ILevelSet() = default;
};

}  // namespace Korvel::LevelManagement
