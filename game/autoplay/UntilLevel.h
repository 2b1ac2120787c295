// UntilLevel: ends the run (Engine::RequestQuit) when the level loader has built normal level
// `level` (as LevelManager counts levels), for `kickback --until-level N`.
#pragma once

#include "engine/core/Slot.h"

class UntilLevel {
public:
    explicit UntilLevel(int level);
    ~UntilLevel();
    UntilLevel(const UntilLevel&) = delete;
    UntilLevel& operator=(const UntilLevel&) = delete;

    bool reached() const { return reached_; }

private:
    void OnLevelBuilt();
    int level_;
    bool reached_ = false;
    engine::SlotToken token_ = 0;
};
