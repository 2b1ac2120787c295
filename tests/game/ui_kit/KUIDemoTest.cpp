// The UI kit's showcase scene: its buttons open the kit's screens, and the follow-up buttons of
// the progress bar and of the level label appear only when the style asset built that screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "game/ui_kit/KUISettings.h"
#include "tests/support/GameScene.h"

namespace {

using kbtest::HeadlessGame;

// Each group follows the screen opened by its own show button, so the tests can check that one
// group appears while the other stays away.
const char* const kBarFollowUps[] = {"ButtonDemoProgressAdd", "ButtonDemoProgressReset", "ButtonDemoProgressHide"};
const char* const kLabelFollowUps[] = {"ButtonDemoLevelAdd", "ButtonDemoLevelReset", "ButtonDemoLevelHide"};

// A name that is not found counts as inactive, so the checks for hidden buttons also accept a
// button that does not exist.
bool Active(HeadlessGame& game, const char* name) {
    engine::SceneObject* o = game.Find(name);
    return o && o->activeInHierarchy();
}

// A missing button ends only this helper, not the calling test, which is why the failure carries
// the name. The two frames give the scene time to act on the tap before the caller looks at the
// result.
void Tap(HeadlessGame& game, const char* name) {
    engine::SceneObject* button = game.Find(name);
    ASSERT_NE(button, nullptr) << name;
    game.Tap(kbtest::ScreenCenterOf(button));
    game.Frames(2);
}

TEST(KUIDemoTest, FollowUpButtonsAppearWithTheirScreenAndGoWithIt) {
    HeadlessGame game;
    ASSERT_TRUE(game.LoadScene("KUIDemo"));
    game.Frames(2);
    for (const char* name : kBarFollowUps) EXPECT_FALSE(Active(game, name)) << name;
    for (const char* name : kLabelFollowUps) EXPECT_FALSE(Active(game, name)) << name;

    // The demo's style asset builds both screens.
    Tap(game, "ButtonDemoProgressShow");
    for (const char* name : kBarFollowUps) EXPECT_TRUE(Active(game, name)) << name;
    // Opening the progress bar must not bring up the level label's buttons as well.
    for (const char* name : kLabelFollowUps) EXPECT_FALSE(Active(game, name)) << name;
    EXPECT_TRUE(Active(game, "ProgressbarRounded")) << "the progress bar screen is shown";
    // Add and hide are follow-up buttons themselves, so they can be tapped only while their screen
    // is shown; hide comes last because it takes the whole group away.
    Tap(game, "ButtonDemoProgressAdd");
    Tap(game, "ButtonDemoProgressHide");
    for (const char* name : kBarFollowUps) EXPECT_FALSE(Active(game, name)) << name;

    Tap(game, "ButtonDemoLevelShow");
    for (const char* name : kLabelFollowUps) EXPECT_TRUE(Active(game, name)) << name;
    Tap(game, "ButtonDemoLevelAdd");
    Tap(game, "ButtonDemoLevelHide");
    for (const char* name : kLabelFollowUps) EXPECT_FALSE(Active(game, name)) << name;
    EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
}

TEST(KUIDemoTest, WithAStyleThatBuildsNoProgressBarItsFollowUpsStayHidden) {
    HeadlessGame game;
    // The test counts on the database handing out the same asset that the scene uses, so a change
    // made here reaches the demo.
    KUI::KUISettings* style = engine::AssetDatabase::Load<KUI::KUISettings>("assets/kui/KUIDemoSettings");
    ASSERT_NE(style, nullptr);
    // Kept so that the shared asset can be put back at the end; a later test that loads the demo
    // expects the progress bar to be built.
    const KUI::Progressbar::TYPE built = style->ProgressBar_type;
    // Has to be set before the scene is loaded, since the screens are built from the style at that
    // point.
    style->ProgressBar_type = KUI::Progressbar::TYPE::NULL_;
    ASSERT_TRUE(game.LoadScene("KUIDemo"));
    game.Frames(2);
    Tap(game, "ButtonDemoProgressShow");
    for (const char* name : kBarFollowUps) EXPECT_FALSE(Active(game, name)) << name;
    // The level label is still built by this style, so its buttons must appear as usual; this
    // shows that the missing bar affects only its own group.
    Tap(game, "ButtonDemoLevelShow");
    for (const char* name : kLabelFollowUps) EXPECT_TRUE(Active(game, name)) << name;
    style->ProgressBar_type = built;
}

}  // namespace
