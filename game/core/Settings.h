// Placeholder of the tuning asset owned by the game-flow work: only the fields that the
// player, enemies, camera and gun catalogue read, with their constructor defaults.
#pragma once
#include <cstdint>

#include "engine/data/Asset.h"

class Settings : public engine::Asset {
public:
    enum class RecoilMode : int32_t { Small = 1, Normal = 2, Strong = 3 };

    bool SlowMotion = false;
    float SlowMotionDuration = 1.0f;                  // real seconds
    float PlayerPostMortemSlowMotionDuration = 0.3f;  // seconds
    float EnemyPostMortemSlowMotionDuration = 0.3f;   // seconds
    float DeathEnemiesDisappearTime = 2.0f;           // seconds
    float MaxCameraDistanceFromPlayer = 0;
    bool InfiniteBullets = false;
    int32_t RecoilBaseVelocity = 9;
    RecoilMode recoilMode = RecoilMode::Normal;
    bool SlowMotionOnJump = false;
    float SlowMotionJumpDuration = 3.0f;  // real seconds
    bool CameraShake = false;
    int32_t ShowShopEveryNLevels = 5;
    float CameraDistanceNormalMode = 20.0f;
    float CameraDistanceChallengeMode = 30.0f;
    RecoilMode recoilModeChallenge = RecoilMode::Small;
};
