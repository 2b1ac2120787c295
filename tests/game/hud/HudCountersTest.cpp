// The bullet column and the kills counter on the game scene, driven through the class-wide
// actions the player, the level start and the score keeper raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "game/core/flow/ScoreManager.h"
#include "game/core/signals/SharedValue.h"
#include "game/hud/UIKillsController.h"
#include "game/hud/UIProjectileCounter.h"
#include "game/player/PlayerController.h"
#include "game/player/guns/GunBase.h"
#include "tests/support/GameScene.h"

namespace {

using Korvel::GameUI::UIKillsController;
using Korvel::GameUI::UIProjectileCounter;

constexpr float kIconOutSeconds = 0.3f;  // a spent icon's way out

class HudCountersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kbtest::StartGameAt(game, 2));
        bullets = engine::FindFirst<UIProjectileCounter>();
        kills = engine::FindFirst<UIKillsController>();
        ASSERT_TRUE(bullets && kills);
        // The expected columns below are written with five characters, one for each icon, so the
        // list must be complete before they mean anything.
        ASSERT_EQ(bullets->bulletsIM.size(), size_t(UIProjectileCounter::kIconCount));
    }
    // Per icon: 'x' its slot is dropped, '#' shown, '.' hidden (spent).
    std::string Column() const {
        std::string s;
        for (const auto& icon : bullets->bulletsIM) {
            // The slot is the icon's parent and is tested first, so a dropped slot reads 'x'
            // whatever its icon's own flag says.
            if (!icon->transform().parent()->sceneObject()->activeSelf())
                s += 'x';
            else
                s += icon->activeSelf() ? '#' : '.';
        }
        return s;
    }

    // The icons' own clocks only: running the game would let a landing refill the magazine.
    void PlayIconAnimations(float seconds) {
        // Advances in ten small steps and checks activeInHierarchy again at each one, so icons in
        // dropped slots are left alone and an icon that hides itself on the way is not advanced
        // further.
        constexpr int kSteps = 10;
        for (int step = 0; step < kSteps; ++step)
            for (const auto& icon : bullets->bulletsIM)
                if (auto* a = icon->Get<engine::Animator>(); a && icon->activeInHierarchy()) a->Advance(seconds / kSteps);
    }

    kbtest::HeadlessGame game;
    UIProjectileCounter* bullets = nullptr;
    UIKillsController* kills = nullptr;
};

TEST_F(HudCountersTest, TheColumnShowsTheEquippedGunsMagazineOnceItIsInHand) {
    PlayerController* player = PlayerController::Instance.Get();
    // The gun is not there at once after the start, so up to 60 frames are allowed before its
    // magazine is read.
    ASSERT_TRUE(game.FramesUntil([&] { return player->gunController != nullptr; }, 60));
    game.Frames(2);
    int magazine = player->gunController->MaxBullets;
    EXPECT_EQ(bullets->maxProjectiles, magazine);
    // The counter is the index of the next icon to be spent, counted from 0, so a full magazine of
    // 5 stands at 4.
    EXPECT_EQ(bullets->counter, magazine - 1);
    int shown = 0;
    for (char c : Column()) shown += c == '#';
    // Magazines of 3 and 4 drop the slots they do not need; any other size keeps all the slots, so
    // the number shown is then not the number of bullets.
    EXPECT_EQ(shown, magazine == 4 || magazine == 3 ? magazine : UIProjectileCounter::kIconCount);
}

TEST_F(HudCountersTest, SpentBulletsHideFromTheBottomUpAndARefillBringsThemBack) {
    struct Case {
        int magazine;
        std::vector<std::string> afterEachSpend;  // the last entry repeats once the magazine is empty
        float top, bottom;
    };
    // Spending starts at the magazine's last icon and works back to the first. For 3, the last two
    // slots are dropped and icon 2 goes first, giving "##.xx". The last string is repeated to show
    // that one more spend on an empty magazine changes nothing.
    const Case cases[] = {
        {3, {"##.xx", "#..xx", "...xx", "...xx"}, -30, 10},
        {4, {"###.x", "##..x", "#...x", "....x", "....x"}, -8, 8},
        {5, {"####.", "###..", "##...", "#....", ".....", "....."}, 10, 10},
        {2, {"#.###", "..###", "..###"}, 10, 10},  // all five slots stay, only two icons go
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magazine);
        UIProjectileCounter::OnSetUpBullets.Raise(c.magazine);
        EXPECT_EQ(bullets->vLayout->padding.top, c.top);
        EXPECT_EQ(bullets->vLayout->padding.bottom, c.bottom);
        for (const std::string& expected : c.afterEachSpend) {
            // The column is compared right after the spend, before any clock moves, and then again
            // once the animation has run: the icon hides at the end of its way out, not at the
            // start.
            std::string before = Column();
            UIProjectileCounter::OnRemove.Raise();
            EXPECT_EQ(Column(), before) << "the spent icon plays its way out";
            PlayIconAnimations(kIconOutSeconds);
            EXPECT_EQ(Column(), expected);
        }
        UIProjectileCounter::OnReset.Raise();
        // Dropped slots still read 'x' after the refill, so the check looks for '.' alone.
        EXPECT_EQ(Column().find('.'), std::string::npos) << "a refill shows every kept icon again";
    }
}

TEST_F(HudCountersTest, AChallengeShowsTheInfiniteSignAndSpendingLeavesTheColumn) {
    UIProjectileCounter::OnSetUpBullets.Raise(5);
    ASSERT_TRUE(bullets->challengeMode);
    // The counter follows the shared value by itself: the sign and the column switch within this
    // call, with no frame run.
    bullets->challengeMode->SetValue(true);
    EXPECT_TRUE(bullets->infiniteProjectiles->activeSelf());
    EXPECT_FALSE(bullets->column->activeSelf());
    UIProjectileCounter::OnRemove.Raise();
    // Setting up 5 bullets put the counter at 4, and the spend during the challenge must not lower
    // it.
    EXPECT_EQ(bullets->counter, 4);
    bullets->challengeMode->SetValue(false);
    EXPECT_FALSE(bullets->infiniteProjectiles->activeSelf());
    // Column reads the slots and icons, not the column object that was hidden, so this shows that
    // the ignored spend hid no icon either.
    EXPECT_EQ(Column(), "#####");
}

TEST_F(HudCountersTest, TheEmptyMagazineGlowFollowsTheFailedShotAndTheLanding) {
    // The glow is raised both ways with no frame between, so it must follow the action at once.
    UIProjectileCounter::OnGlowChange.Raise(true);
    EXPECT_TRUE(bullets->Glow->activeSelf());
    UIProjectileCounter::OnGlowChange.Raise(false);
    EXPECT_FALSE(bullets->Glow->activeSelf());
}

TEST_F(HudCountersTest, KillsCountUpToTheLevelsEnemiesAndNeverPastThem) {
    int total = ScoreManager::Instance()->_target;
    ASSERT_GT(total, 0);
    EXPECT_EQ(kills->txtCounter->text, "0");
    EXPECT_EQ(kills->txtTotalEnemies->text, std::to_string(total));
    // The first kill goes through the game's own path, to show that the counter is connected to
    // it; the ones below raise the action directly.
    kbtest::KillOneEnemy();
    EXPECT_EQ(kills->txtCounter->text, "1");
    // With the kill above this makes total + 3 in all, three more than the level has enemies, and
    // the text must stop at the total.
    for (int i = 0; i < total + 2; ++i) UIKillsController::OnKilled.Raise();
    EXPECT_EQ(kills->txtCounter->text, std::to_string(total)) << "a kill counted twice stops at the total";
    // A new target also starts the count again: both texts change, not just the total.
    ScoreManager::Instance()->SetTarget(7);
    EXPECT_EQ(kills->txtCounter->text, "0");
    EXPECT_EQ(kills->txtTotalEnemies->text, "7");
}

}  // namespace
