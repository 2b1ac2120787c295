// Placeholder of the rewarded-video gateway of the game-flow work: with ads off the reward
// is given at once.
#pragma once
#include <functional>
#include <string>

#include "game/core/Singleton.h"

class RVManager : public Singleton<RVManager> {
public:
    void RequestRV(std::function<void()> callback, const std::string& /*placement*/) {
        if (callback) callback();
    }
};
