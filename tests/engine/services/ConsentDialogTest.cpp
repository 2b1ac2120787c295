// The consent dialog screen on its own: it fits a 540x960 screen with two long sections and
// fifteen links, blocks what lies behind it, starts each toggle as asked and stores the
// choices only when accepted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/ConsentDialog.h"
#include "engine/services/ConsentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::ConsentStore;
using State = ConsentStore::State;

constexpr engine::Vec2 kSmallScreen{540, 960};
constexpr float kLegibleFontSize = 22;  // reference units: 11 pixels at 540 wide

// Builds count nine-letter words with single spaces between them, so 19 words are 189 characters.
std::string Words(size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) s += (i ? " " : "") + std::string("abcdefghi");
    return s;
}

// Input and Prefs are reached through static calls, so the fixture points Prefs at its own scratch
// directory, where no consent is stored yet, and gives Input the small screen. The destructor puts
// the reference resolution back for tests that follow.
class ConsentDialogTest : public ::testing::Test {
protected:
    ConsentDialogTest() {
        engine::Prefs::ResetForTests(dir.path());
        engine::Input::SetScreenSize(kSmallScreen);
        engine_.System<engine::InputSystem>();
    }
    ~ConsentDialogTest() override { engine::Input::SetScreenSize(engine::Canvas::kReferenceResolution); }

    // Each event gets its own frame, so the press is handled before the release arrives.
    void Tap(engine::Vec2 at) {
        for (auto type : {engine::InputEvent::Type::PointerDown, engine::InputEvent::Type::PointerUp}) {
            engine::InputEvent e;
            e.type = type;
            e.position = at;
            engine::Input::Queue(e);
            engine_.RunFrame();
        }
    }
    // Ads always starts on and Analytics as asked. The frame at the end lets the shown dialog go
    // through an update before a test measures or taps it.
    void ShowFull(engine::ConsentDialog& dialog, bool analyticsOn = true) {
        dialog.AddSection("Ads", "Ads Personalization", Words(19), true);
        dialog.AddSection("Analytics", "Analytics", Words(19), analyticsOn);
        std::vector<std::string> links;
        for (int i = 0; i < 15; ++i)
            links.push_back("https://privacy.example/partners/ad-network-" + std::to_string(i));
        dialog.AddPrivacyPolicyLinks(links);
        dialog.Show();
        engine_.RunFrame();
    }
    // The name must belong to a live object that has a UIRect.
    engine::Vec2 Centre(const char* name) {
        return engine::FindObject(name)->Get<engine::UIRect>()->screenRect().center();
    }

    // Declared before engine_, so the directory outlives the engine.
    kbtest::ScratchDir dir{"kb_consent_dialog"};
    engine::Engine engine_;
};

TEST_F(ConsentDialogTest, EveryPartFitsASmallScreenLegiblyAndNothingOverlapsTheButton) {
    engine::ConsentDialog dialog;
    ShowFull(dialog);
    engine::SceneObject* root = engine::FindObject(engine::ConsentDialog::kRootName);
    ASSERT_NE(root, nullptr);
    engine::Box2 button = dialog.AcceptButton()->Get<engine::UIRect>()->screenRect();
    std::vector<engine::UIRect*> rects = root->GetAllInChildren<engine::UIRect>();
    int links = 0;
    for (engine::UIRect* r : rects) {
        const engine::Box2& box = r->screenRect();
        std::string name = r->sceneObject()->name();
        EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= kSmallScreen.x && box.max.y <= kSmallScreen.y)
            << name;
        if (engine::Text* t = r->Get<engine::Text>()) {
            EXPECT_GE(t->appliedFontSize(), kLegibleFontSize) << name;
            // The button's own label lies inside the button, so it skips the overlap check.
            if (r->sceneObject()->parent() == dialog.AcceptButton()->sceneObject()) continue;
            // Lying wholly beyond the button's larger y edge rules out an overlap whatever the x.
            EXPECT_GT(box.min.y, button.max.y) << name << " runs into the accept button";
        }
        // rfind with position 0 is a prefix test. LinksTitle begins with Link too and must be left
        // out for the count to be 15.
        links += name.rfind("Link", 0) == 0 && name != "LinksTitle";
    }
    EXPECT_EQ(links, 15);
}

TEST_F(ConsentDialogTest, TogglesStartAsAskedAndAcceptStoresWhatTheyShow) {
    int behind = 0;
    engine::SceneObject* under = engine_.CreateObject("Under");
    under->AddComponent<engine::UIRect>();
    under->AddComponent<engine::Canvas>();
    engine::SceneObject* b = engine_.CreateObject("BehindButton", under);
    // Stretched over its whole canvas, so a tap that got through the dialog would raise behind.
    b->AddComponent<engine::UIRect>()->Stretch();
    b->AddComponent<engine::UIImage>();
    b->AddComponent<engine::Button>()->clicked.Add([&behind] { ++behind; });

    engine::ConsentDialog dialog;
    ShowFull(dialog, /*analyticsOn=*/false);
    EXPECT_TRUE(dialog.ToggleOf("Ads")->isOn);
    EXPECT_FALSE(dialog.ToggleOf("Analytics")->isOn);
    // Ads goes from on to off here, which is why No is stored for it later; Analytics was off from
    // the start.
    Tap(Centre("ToggleAds"));
    Tap(Centre("Backdrop"));
    EXPECT_EQ(behind, 0) << "the dialog is modal";
    EXPECT_FALSE(dialog.IsClosed());
    EXPECT_EQ(ConsentStore::Get("Ads"), State::Unknown) << "nothing is stored before the player accepts";

    Tap(Centre(engine::ConsentDialog::kAcceptButtonName));
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_EQ(ConsentStore::Get("Ads"), State::No);
    EXPECT_EQ(ConsentStore::Get("Analytics"), State::No);
    EXPECT_TRUE(ConsentStore::IsTermsOfServiceAccepted());
    // IsClosed is already true after the tap; the root object is looked for one frame later.
    engine_.RunFrame();
    EXPECT_EQ(engine::FindObject(engine::ConsentDialog::kRootName), nullptr);
}

// Leaving the scope destroys the dialog without a tap on accept; its objects must go with it and
// the consent must stay Unknown.
TEST_F(ConsentDialogTest, ADialogDroppedWhileShownStoresNothing) {
    {
        engine::ConsentDialog dialog;
        ShowFull(dialog);
    }
    engine_.RunFrame();
    EXPECT_EQ(engine::FindObject(engine::ConsentDialog::kRootName), nullptr);
    EXPECT_EQ(ConsentStore::Get("Ads"), State::Unknown);
    EXPECT_FALSE(ConsentStore::IsTermsOfServiceAccepted());
}

}  // namespace
