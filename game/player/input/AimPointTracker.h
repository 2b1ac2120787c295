// Keeps its object on the player's aim point (a marker other effects can follow).
#pragma once
#include "game/core/Singleton.h"

class AimPointTracker : public Singleton<AimPointTracker> {
public:
    void OnUpdate() override;
};
