// The game's tuning asset (data/assets/Settings.json). Defaults are those of a new asset; the
// stored file replaces them. Most users reach it through GameManager::settings.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/EnumNames.h"
#include "game/ui_kit/CoinsManager.h"

class Settings : public engine::Asset {
public:
    // Recoil strength (no value 0).
    enum class RecoilMode : int32_t { Small = 1, Normal = 2, Strong = 3 };

    bool SlowMotion = false;                          // slow motion while a shot heads for a visible enemy
    float SlowMotionDuration = 1.0f;                  // seconds
    float PlayerPostMortemSlowMotionDuration = 0.3f;  // seconds
    float EnemyPostMortemSlowMotionDuration = 0.3f;   // seconds
    float DeathEnemiesDisappearTime = 2.0f;           // seconds before a dead enemy is removed
    float MaxCameraDistanceFromPlayer = 0;            // distance the shot slow motion zooms to
    float skinProgressionBf4thAmount = 0.25f;         // skin progress per won level, levels 0-3
    float skinProgressionAmount = 0.2f;               // skin progress per won level from level 4
    float InGameSkipButtonSeconds = 8.0f;             // seconds before the in-game skip button shows
    int32_t WorldUnlockLevelCardinality = 15;         // levels per world
    int32_t WorldTimeUnlockLevelCardinality = 5;      // levels per background time of day
    int32_t InGameTrialOfferSeconds = 10;             // seconds before the in-play trial offer
    bool InfiniteBullets = false;
    int32_t RecoilBaseVelocity = 9;
    RecoilMode recoilMode = RecoilMode::Normal;  // normal levels
    bool OneWayPlatforms = false;
    bool SlowMotionOnJump = false;
    float SlowMotionJumpDuration = 3.0f;  // seconds
    bool CameraShake = false;
    int32_t ShowShopEveryNLevels = 5;
    float CameraDistanceNormalMode = 20.0f;
    float CameraDistanceChallengeMode = 30.0f;
    bool prizeLogic = true;       // not read by the game
    int32_t firstLevelPrize = 6;  // level index of the first prize level
    int32_t ShowPrizeEveryNLevels = 5;
    bool challengeLogic = true;       // not read by the game
    int32_t firstLevelChallenge = 7;  // level index after which the first challenge is offered
    int32_t ShowChallengeEveryNLevels = 5;
    RecoilMode recoilModeChallenge = RecoilMode::Small;  // challenge levels
    bool unlimitedBulletsChallenge = true;               // not read by the game
    int32_t CoinsChallengeReward = 500;
    int32_t CoinsRewardPerMatch = 25;
    int32_t LevelCompleteMultiplier = 3;
    int32_t CoinsRewardButton = 250;
    std::vector<KUI::CoinsManager::CoinsReward> SmallRewards;  // weighted small coin rewards
    std::vector<KUI::CoinsManager::CoinsReward> LargeRewards;  // weighted large coin rewards

    // Also registers the reward record the two reward tables hold.
    static void RegisterType();
};

template <>
struct engine::EnumNames<Settings::RecoilMode> {
    static constexpr engine::EnumName<Settings::RecoilMode> values[] = {{Settings::RecoilMode::Small, "Small"},
                                                                        {Settings::RecoilMode::Normal, "Normal"},
                                                                        {Settings::RecoilMode::Strong, "Strong"}};
};
