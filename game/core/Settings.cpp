/*
 * Tells the data layer which members of the tuning asset, and of the coin reward record inside it,
 * can be filled from stored data. Each string is the key on the data side, tied to a member
 * pointer, so the type of the member settles how its value is read. The code holds no values
 * itself: the defaults stay with the members in the header.
 */
#include "game/core/Settings.h"

#include "engine/data/Reflect.h"

void Settings::RegisterType() {
    using R = KUI::CoinsManager::CoinsReward;
    // SmallRewards and LargeRewards are vectors of this record, so a table row can be filled only
    // if value and probability are known here as well.
    engine::Reflect<R>("CoinsReward").Field("value", &R::value).Field("probability", &R::probability);
    using S = Settings;
    // The keys follow the spelling of the members, mixed case included; changing a string cuts the
    // member off from values stored under the old one. A new member needs its own Field line, or
    // it keeps its default whatever the file holds. The two RecoilMode fields also lean on the
    // EnumNames table in the header, so a new mode needs an entry there.
    engine::Reflect<S>("Settings")
        .Field("SlowMotion", &S::SlowMotion)
        .Field("SlowMotionDuration", &S::SlowMotionDuration)
        .Field("PlayerPostMortemSlowMotionDuration", &S::PlayerPostMortemSlowMotionDuration)
        .Field("EnemyPostMortemSlowMotionDuration", &S::EnemyPostMortemSlowMotionDuration)
        .Field("DeathEnemiesDisappearTime", &S::DeathEnemiesDisappearTime)
        .Field("MaxCameraDistanceFromPlayer", &S::MaxCameraDistanceFromPlayer)
        .Field("skinProgressionBf4thAmount", &S::skinProgressionBf4thAmount)
        .Field("skinProgressionAmount", &S::skinProgressionAmount)
        .Field("InGameSkipButtonSeconds", &S::InGameSkipButtonSeconds)
        .Field("WorldUnlockLevelCardinality", &S::WorldUnlockLevelCardinality)
        .Field("WorldTimeUnlockLevelCardinality", &S::WorldTimeUnlockLevelCardinality)
        .Field("InGameTrialOfferSeconds", &S::InGameTrialOfferSeconds)
        .Field("InfiniteBullets", &S::InfiniteBullets)
        .Field("RecoilBaseVelocity", &S::RecoilBaseVelocity)
        .Field("recoilMode", &S::recoilMode)
        .Field("OneWayPlatforms", &S::OneWayPlatforms)
        .Field("SlowMotionOnJump", &S::SlowMotionOnJump)
        .Field("SlowMotionJumpDuration", &S::SlowMotionJumpDuration)
        .Field("CameraShake", &S::CameraShake)
        .Field("ShowShopEveryNLevels", &S::ShowShopEveryNLevels)
        .Field("CameraDistanceNormalMode", &S::CameraDistanceNormalMode)
        .Field("CameraDistanceChallengeMode", &S::CameraDistanceChallengeMode)
        .Field("prizeLogic", &S::prizeLogic)
        .Field("firstLevelPrize", &S::firstLevelPrize)
        .Field("ShowPrizeEveryNLevels", &S::ShowPrizeEveryNLevels)
        .Field("challengeLogic", &S::challengeLogic)
        .Field("firstLevelChallenge", &S::firstLevelChallenge)
        .Field("ShowChallengeEveryNLevels", &S::ShowChallengeEveryNLevels)
        .Field("recoilModeChallenge", &S::recoilModeChallenge)
        .Field("unlimitedBulletsChallenge", &S::unlimitedBulletsChallenge)
        .Field("CoinsChallengeReward", &S::CoinsChallengeReward)
        .Field("CoinsRewardPerMatch", &S::CoinsRewardPerMatch)
        .Field("LevelCompleteMultiplier", &S::LevelCompleteMultiplier)
        .Field("CoinsRewardButton", &S::CoinsRewardButton)
        .Field("SmallRewards", &S::SmallRewards)
        .Field("LargeRewards", &S::LargeRewards);
}
