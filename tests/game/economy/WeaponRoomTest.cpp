// The gun preview room as a player uses it: the arrows step through the catalogue (wrapping),
// a drag turns the dolly, and it turns by itself while nobody drags it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/GunSet.h"
#include "game/economy/WeaponRoomManager.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::HeadlessGame;

// Searches the scene on every call, so no pointer outlives a scene load. SetUp asserts that the
// result is not null before any test relies on it.
WeaponRoomManager* Room() { return engine::FindFirst<WeaponRoomManager>(); }

// The live guns on the dolly.
int GunsShown() {
    // Looks at the direct children alone and at their own active flag, so a gun that is hidden but
    // still attached is not counted.
    int n = 0;
    for (const auto& child : Room()->WeaponParent->children())
        if (child->activeSelf()) ++n;
    return n;
}

float DollyYaw() { return Room()->Dolly->transform().eulerAngles().y; }

// a - b in degrees, in (-180, 180].
float AngleBetween(float a, float b) {
    // fmod keeps the sign of a - b and leaves a value within one turn, so a single correction is
    // enough: a = 10, b = 350 gives -340, then 20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

class WeaponRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.LoadScene("WeaponRoom"));
        game.Frames(2);
        ASSERT_TRUE(Room());
        ASSERT_TRUE(game.dataErrors().empty()) << game.dataErrors().front();
        count = int(Room()->Set->set.size());
        // With two guns, the one before the first and the one after it would be the same entry,
        // and the wrap test could not tell them apart.
        ASSERT_GT(count, 2);
    }
    void TapArrow(const char* name) {
        game.Tap(kbtest::ScreenCenterOf(game.Find(name)));
        game.Frames(1);
    }

    HeadlessGame game;
    int count = 0;
};

TEST_F(WeaponRoomTest, TheArrowsStepThroughTheCatalogueAndWrapAtBothEnds) {
    EXPECT_EQ(Room()->index(), 0);
    EXPECT_EQ(Room()->IndexText->text, "(0) Pistol");
    EXPECT_EQ(GunsShown(), 1);

    TapArrow("ButtonPrevWeapon");
    EXPECT_EQ(Room()->index(), count - 1) << "below the first gun comes the last";
    EXPECT_EQ(Room()->IndexText->text, "(" + std::to_string(count - 1) + ") Scattergun");
    TapArrow("ButtonNextWeapon");
    EXPECT_EQ(Room()->index(), 0) << "past the last gun comes the first";
    TapArrow("ButtonNextWeapon");
    EXPECT_EQ(Room()->IndexText->text, "(1) Revolver");
    EXPECT_EQ(Room()->GunOnPreview->sprite->path(), Room()->Set->set[1]->iconOn);
    EXPECT_EQ(Room()->GunOffPreview->sprite->path(), Room()->Set->set[1]->iconOff);

    // Several steps within one frame still leave one gun on the dolly.
    Room()->ChangeWeapon(1);
    // Starting from 1, two single steps reach 3 in a catalogue of four or more. Adding count then
    // overshoots, and the index expected is 0, not the 3 that a modulo would give.
    Room()->ChangeWeapon(1);
    Room()->ChangeWeapon(count);
    game.Frames(1);
    EXPECT_EQ(Room()->index(), 0) << "a step of a whole catalogue past the end lands on the first";
    EXPECT_EQ(GunsShown(), 1);
    // GunsShown would also give 1 if old guns were merely hidden, so the child count is checked
    // too.
    EXPECT_EQ(Room()->WeaponParent->children().size(), 1u) << "the guns shown before are gone";
}

TEST_F(WeaponRoomTest, TheGunSitsOnTheDollyWhateverItsLength) {
    for (int i = 0; i < count; ++i) {
        // The newest gun is the last child. The check comes before the step, so the loop starts
        // with the first gun and covers the whole catalogue.
        const engine::SceneObject* gun = Room()->WeaponParent->children().back().get();
        EXPECT_LT((gun->transform().position() - Room()->WeaponParent->transform().position()).Length(), 1.5f)
            << gun->name();
        Room()->ChangeWeapon(1);
        game.Frames(1);
    }
}

TEST_F(WeaponRoomTest, ADragTurnsTheDollyAndItTurnsSlowlyWhenLeftAlone) {
    float before = DollyYaw();
    game.Frames(60);
    float idle = AngleBetween(DollyYaw(), before);
    // The sign is dropped because the direction of the turn is not part of the check.
    EXPECT_NEAR(std::fabs(idle), Room()->idleTurnSpeed, 1.0f) << "a second of idle turn";

    engine::Vec2 start{300, 1500};
    game.Press(start);
    game.Frames(1);
    // The reference yaw is read after the press has had its frame, so idle turning before it does
    // not count towards the drag.
    float pressed = DollyYaw();
    game.Drag({start.x + 100, start.y});
    game.Frames(3);
    EXPECT_NEAR(std::fabs(AngleBetween(DollyYaw(), pressed)), 100 * Room()->RotationSpeed, 0.5f);
    game.Frames(30);
    EXPECT_NEAR(std::fabs(AngleBetween(DollyYaw(), pressed)), 100 * Room()->RotationSpeed, 0.5f)
        << "held still, the dolly stays";
    game.Release({start.x + 100, start.y});
    game.Frames(1);
}

}  // namespace
