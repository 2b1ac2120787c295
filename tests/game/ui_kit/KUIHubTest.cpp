// The UI kit hub: every builder's template, which screens a style asset builds, a template
// that cannot be built, the façade's operations and their slots, the UIdisable gate, the
// challenge win, a second façade, and the game's subscriptions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Templates.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/PreserveInScenes.h"
#include "game/core/flow/GameManager.h"
#include "game/ui_kit/KUIActions.h"
#include "game/ui_kit/KUIManager.h"
#include "game/ui_kit/KUITemplateManager.h"
#include "game/ui_kit/LevelCompleteManager.h"
#include "game/ui_kit/PauseManager.h"
#include "tests/support/GameScene.h"

namespace {

using namespace KUI;
using kbtest::HeadlessGame;

// The tests build the UI kit from style settings and read its screens as the names of the root's
// children, which ties the expected lists to the order of building. Separate tests check the
// templates themselves, a data directory in which some of them are missing or bare, and the
// façade. For the façade, a recorder subscribes to the hub's slots and turns each raise into a
// line of text, so an operation is judged by what it raises. The last test compares subscriber
// counts as the game manager is disabled and enabled again.
std::vector<std::string> ScreenNames(const KUIManager& kit) {
    std::vector<std::string> names;
    for (const auto& child : kit.root()->children()) names.push_back(child->name());
    return names;
}

TEST(KUIHubTest, EveryBuilderPathHoldsATemplateCarryingItsScreen) {
    HeadlessGame game;
    struct Path {
        const char* path;
        const char* component;
    };
    for (const Path& p :
         {Path{"KUI/Tutorials/TutorialMove", "TutorialManager"}, Path{"KUI/Tutorials/TutorialTap", "TutorialManager"},
          Path{"KUI/Tutorials/TutorialSlideHorizontal", "TutorialManager"},
          Path{"KUI/Tutorials/TutorialSlideVertical", "TutorialManager"},
          Path{"KUI/Tutorials/TutorialHoldAndRelease", "TutorialManager"},
          Path{"KUI/Tutorials/TutorialSwipe", "TutorialManager"}, Path{"KUI/Pause/PauseMenu", "PauseManager"},
          Path{"KUI/LevelCompleted/LevelCompleted", "LevelCompleteManager"},
          Path{"KUI/LevelCompleted/LevelCompletedNoPanel", "LevelCompleteManager"},
          Path{"KUI/LevelLost/LevelLost", "LevelLostManager"},
          Path{"KUI/LevelLost/LevelLostTransparent", "LevelLostManager"}, Path{"KUI/Coins/Coins", "CoinsManager"},
          Path{"KUI/ProgressBar/ProgressbarRounded", "ProgressbarManager"},
          Path{"KUI/ProgressBar/ProgressbarSquared", "ProgressbarManager"},
          Path{"KUI/ProgressBar/DotProgressbar", "DotProgressbarManager"},
          Path{"KUI/KUILevel/KUILevel", "KUILevelManager"},
          Path{"KUI/Gratifications/Gratifications", "GratificationsManger"},
          Path{"KUI/KUIScore/KUIScore", "KUIScoreManager"}}) {
        engine::TemplateHandle t = engine::Resources::Load(p.path);
        ASSERT_TRUE(t) << p.path;
        std::unique_ptr<engine::SceneObject> top = t.Build();
        bool carries = false;
        // Only the components of the template's top object are searched, by their registered type
        // name, so the strings in the table must match the registry and not the C++ class.
        for (const auto& c : top->components()) {
            const engine::TypeInfo* type = engine::TypeRegistry::Get().FindFor(*c);
            // FindFor may give null for a component, so the type is tested before its name is
            // read.
            carries = carries || (type && type->name() == p.component);
        }
        EXPECT_TRUE(carries) << p.path << " carries no " << p.component;
    }
    // One check covers the templates loaded above, since the game gathers the data errors. The
    // front() in the message is read only when the check fails.
    EXPECT_TRUE(game.dataErrors().empty()) << game.dataErrors().front();
}

TEST(KUIHubTest, TheStyleAssetChoosesWhichScreensAreBuilt) {
    struct Case {
        std::function<void(KUISettings&)> style;
        std::vector<std::string> screens;
    };
    // Each style function changes a default KUISettings. Left alone, it gives the pause menu, the
    // level complete screen and the coins. In the second case COINS::NO drops the coins label and
    // the transparent colour selects the template without a panel, while the third case keeps the
    // defaults and adds two screens.
    std::vector<Case> cases = {
        {[](KUISettings&) {}, {"PauseMenu", "LevelCompleted", "Coins"}},
        {[](KUISettings& s) {
             s.tutorialType = Tutorial::TYPE::SWIPE;
             s.levelCompleteColor = LevelComplete::COLOR::TRANSPARENT;
             s.levelCompleteCoins = LevelComplete::COINS::NO;
             s.LevelLostColor = LevelLost::COLOR::TRANSPARENT;
             s.ProgressBar_type = Progressbar::TYPE::DOTTED;
             s.LevelLabel_color = KUILevel::COLOR_LEVEL::PINK;
             s.Gratifications_color = Gratifications::COLOR_GRATIFICATIONS::RED;
             s.scoreTYPE = KUIScore::TYPE::ON;
         },
         {"TutorialSwipe", "PauseMenu", "LevelCompletedNoPanel", "LevelLostTransparent", "DotProgressbar", "KUILevel",
          "Gratifications", "KUIScore"}},
        {[](KUISettings& s) {
             s.LevelLostColor = LevelLost::COLOR::ORANGE;
             s.ProgressBar_type = Progressbar::TYPE::SQUARED;
         },
         {"PauseMenu", "LevelCompleted", "LevelLost", "Coins", "ProgressbarSquared"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case gets its own game, so neither the kit nor the logged errors of one case reach
        // the next. The kit is declared last and is therefore destroyed before the style and the
        // game it was built on.
        HeadlessGame game;
        KUISettings style;
        cases[i].style(style);
        KUIManager kit(&style);
        EXPECT_EQ(ScreenNames(kit), cases[i].screens) << "case " << i;
        EXPECT_EQ(kit.root()->name(), "KUI");
        EXPECT_NE(kit.root()->Get<PreserveInScenes>(), nullptr) << "the kit survives scene loads";
        EXPECT_TRUE(game.log().errors().empty()) << game.log().errors().front();
    }
}

TEST(KUIHubTest, AScreenThatCannotBeBuiltIsReportedAndTheOthersAreStillBuilt) {
    kbtest::ScratchDir data;
    // The project holds just what this test needs: three screen templates, of which one lacks its
    // component, and no pause menu at all.
    data.Write("project.json", R"({"tags": ["Untagged"], "layers": {"0": "Default"}})");
    // The level complete screen with only the wiring it cannot work without.
    data.Write("assets/ParamsList.json", R"({"type": "SharedStringList", "Value": ["", "", ""]})");
    data.Write("assets/CoinsEarned.json", R"({"type": "SharedInt"})");
    data.Write("assets/OnSourceLevelComplete.json", R"({"type": "GameSignal"})");
    data.Write("assets/ChallengeMode.json", R"({"type": "SharedBool"})");
    data.Write("resources/KUI/LevelCompleted/LevelCompleted.json", R"({
        "components": [{"type": "LevelCompleteManager",
            "paramsList": {"asset": "assets/ParamsList"}, "coinsEarned": {"asset": "assets/CoinsEarned"},
            "OnSourceLevelComplete": {"asset": "assets/OnSourceLevelComplete"},
            "challengeMode": {"asset": "assets/ChallengeMode"},
            "container": {"ref": "Popup"}, "animator": {"ref": "Popup", "component": "Animator"},
            "ButtonContinue": {"ref": "Popup/Continue", "component": "Button"},
            "ButtonMultiply": {"ref": "Popup/Multiply", "component": "Button"},
            "textTitle": {"ref": "Popup/Title", "component": "Text"},
            "emoticonImage": {"ref": "Popup/Emoticon", "component": "Image"},
            "starsContainer": {"ref": "Popup/Stars"},
            "starsBaseImage": {"ref": "Popup/Stars", "component": "Image"},
            "reward": {"ref": "Popup/Reward"},
            "textCoinsToEarn": {"ref": "Popup/Reward", "component": "Text"},
            "coinImage": {"ref": "Popup/Reward/Coin", "component": "Image"}}],
        "children": [{"name": "Popup", "components": [{"type": "Animator"}], "children": [
            {"name": "Continue", "components": [{"type": "Button"}]},
            {"name": "Multiply", "components": [{"type": "Button"}]},
            {"name": "Title", "components": [{"type": "Text"}]},
            {"name": "Emoticon", "components": [{"type": "Image"}]},
            {"name": "Stars", "components": [{"type": "Image"}]},
            {"name": "Reward", "components": [{"type": "Text"}],
             "children": [{"name": "Coin", "components": [{"type": "Image"}]}]}]}]
    })");
    // A template that loads but carries no KUILevelManager. It is expected to be built and
    // reported, not dropped.
    data.Write("resources/KUI/KUILevel/KUILevel.json", R"({"name": "KUILevel"})");
    data.Write("resources/KUI/Coins/Coins.json", R"({"name": "Coins", "components": [{"type": "CoinsManager"}]})");
    HeadlessGame game(data.path());
    KUISettings style;
    // The level label is off by default, so it has to be switched on for its bare template to be
    // asked for.
    style.LevelLabel_color = KUILevel::COLOR_LEVEL::WHITE;
    KUIManager kit(&style);
    // The style asks for four screens: the default three and the level label. The pause menu has
    // no template here, so 4 - 1 = 3 remain.
    EXPECT_EQ(ScreenNames(kit).size(), 3u) << "the level complete screen, the coin label and the bare label";
    std::vector<std::string> errors = game.log().errors();
    // Looks for a part of a line, so other errors, or text around the message, do not disturb the
    // check.
    auto mentions = [&](const std::string& what) {
        for (const auto& e : errors)
            if (e.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("KUI: cannot build the screen KUI/Pause/PauseMenu; it is skipped"));
    EXPECT_TRUE(mentions("KUI: the screen template KUI/KUILevel/KUILevel has no KUI.KUILevelManager"));
}

// Every slot of the hub, recorded by name (with its payload) while the recorder lives.
class SlotRecorder {
public:
    SlotRecorder() {
        Watch(KUIActions::TutorialShowAction, "TutorialShowAction");
        Watch(KUIActions::TutorialHideAction, "TutorialHideAction");
        Watch(KUIActions::ShowPauseAction, "ShowPauseAction");
        Watch(KUIActions::HidePauseAction, "HidePauseAction");
        Watch(KUIActions::ShowCoinsLabelAction, "ShowCoinsLabelAction");
        Watch(KUIActions::HideCoinsLabelAction, "HideCoinsLabelAction");
        Watch(KUIActions::AddCoinsAction, "AddCoinsAction");
        Watch(KUIActions::RemoveCoinsAction, "RemoveCoinsAction");
        Watch(KUIActions::ShowLevelCompleteAction, "ShowLevelCompleteAction");
        Watch(KUIActions::HideLevelCompleteAction, "HideLevelCompleteAction");
        Watch(KUIActions::ShowLevelLostAction, "ShowLevelLostAction");
        Watch(KUIActions::HideLevelLostAction, "HideLevelLostAction");
        Watch(KUIActions::ShowProgressBarAction, "ShowProgressBarAction");
        Watch(KUIActions::HideProgressBarAction, "HideProgressBarAction");
        Watch(KUIActions::ResetProgressBarAction, "ResetProgressBarAction");
        Watch(KUIActions::AddPointsAction, "AddPointsAction");
        Watch(KUIActions::ShowGratification, "ShowGratification");
        Watch(KUIActions::ShowGratificationsCicle, "ShowGratificationsCicle");
        Watch(KUIActions::ShowRandomGratification, "ShowRandomGratification");
        Watch(KUIActions::ShowLevelLabelAction, "ShowLevelLabelAction");
        Watch(KUIActions::HideLevelLabelAction, "HideLevelLabelAction");
        Watch(KUIActions::ResetLevelLabelAction, "ResetLevelLabelAction");
        Watch(KUIActions::UpgradeLevelLabelAction, "UpgradeLevelLabelAction");
        Watch(KUIActions::ForceLevelLabel, "ForceLevelLabel");
        Watch(KUIActions::ShowSkinProgression, "ShowSkinProgression");
        Watch(KUIActions::HideSkinProgression, "HideSkinProgression");
        Watch(KUIActions::HideSkin, "HideSkin");
    }
    // The handlers capture this, so they must be gone before the recorder is, or a later raise
    // would write into a destroyed list.
    ~SlotRecorder() {
        for (auto& undo : undo_) undo();
    }
    // Hands over the lines and leaves the list empty, so each call reports only what was raised
    // since the one before.
    std::vector<std::string> Take() { return std::exchange(heard_, {}); }

private:
    template <class... A>
    void Watch(engine::Slot<A...>& slot, std::string name) {
        // The fold appends a space and the text of each argument in order: AddCoinsAction raised
        // with 5 becomes "AddCoinsAction 5", and a slot without arguments leaves its bare name.
        engine::SlotToken t = slot.Add([this, name](A... args) {
            std::string line = name;
            ((line += " " + Describe(args)), ...);
            heard_.push_back(line);
        });
        // The slots have different argument types, so each removal is wrapped in a function
        // without arguments and they can share one list. The slot is held by reference and the
        // token by value.
        undo_.push_back([&slot, t] { slot.Remove(t); });
    }
    template <class V>
    static std::string Describe(V v) {
        // The branch is chosen at compile time. Pointers and scoped enums need their own, because
        // std::to_string does not take them. Floating values become whole percents, cut off and
        // not rounded: 0.25 gives 25%.
        if constexpr (std::is_pointer_v<V>)
            return v ? "sprite" : "none";
        else if constexpr (std::is_enum_v<V>)
            return std::to_string(int(v));
        else if constexpr (std::is_floating_point_v<V>)
            return std::to_string(int(v * 100)) + "%";
        else
            return std::to_string(v);
    }
    std::vector<std::string> heard_;
    std::vector<std::function<void()>> undo_;
};

class KUITemplateManagerTest : public ::testing::Test {
protected:
    KUITemplateManagerTest() {
        engine::SceneObject* o = engine::CreateObject("Kit");
        // The component is added while its object is inactive, and the object is activated last,
        // so both pointers are set before the kit comes to life.
        o->SetActive(false);
        kit = o->AddComponent<KUITemplateManager>();
        kit->isChallenge = &challenge;
        kit->OnShoeChallengeComplete = &challengeComplete;
        o->SetActive(true);
    }
    // The gate is static, so a test that leaves it on would hold back the shows of the tests after
    // it.
    ~KUITemplateManagerTest() override { KUITemplateManager::UIdisable = false; }
    // The members are built before the constructor's body runs, so the game exists when the kit's
    // object is created and the recorder is already listening when it is activated. They are
    // destroyed in reverse, with the recorder first.
    HeadlessGame game;
    SharedBool challenge;
    GameSignal challengeComplete;
    KUITemplateManager* kit = nullptr;
    SlotRecorder slots;
};

TEST_F(KUITemplateManagerTest, EachOperationRaisesItsSlotAndTheGateHoldsOnlyTheFourShows) {
    ASSERT_EQ(KUITemplateManager::Instance(), kit);
    using Op = std::function<void()>;
    // gated marks the operations that are expected to raise nothing while UIdisable is set.
    struct Case {
        Op op;
        const char* raises;
        bool gated;
    };
    // The strings carry the payload as the recorder writes it, which need not be the argument:
    // ShowLevelCompleted(3) is expected to raise 0. ShowLVLLBL raises the same slot as
    // ShowLevelLabel but is not held by the gate.
    std::vector<Case> cases = {
        {[&] { kit->ShowTutorial(); }, "TutorialShowAction", true},
        {[&] { kit->HideTutorial(); }, "TutorialHideAction", false},
        {[&] { kit->ShowPause(); }, "ShowPauseAction", true},
        {[&] { kit->HidePause(); }, "HidePauseAction", false},
        {[&] { kit->ShowCoinsLabel(); }, "ShowCoinsLabelAction", true},
        {[&] { kit->HideCoinsLabel(); }, "HideCoinsLabelAction", false},
        {[&] { kit->AddCoins(5); }, "AddCoinsAction 5", false},
        {[&] { kit->RemoveCoins(6); }, "RemoveCoinsAction 6", false},
        {[&] { kit->ShowLevelCompleted(3); }, "ShowLevelCompleteAction 0", false},
        {[&] { kit->HideLevelCompleted(); }, "HideLevelCompleteAction", false},
        {[&] { kit->ShowGameLost(); }, "ShowLevelLostAction", false},
        {[&] { kit->HideGameLost(); }, "HideLevelLostAction", false},
        {[&] { kit->ShowProgressBar(7); }, "ShowProgressBarAction 7", false},
        {[&] { kit->HideProgressBar(); }, "HideProgressBarAction", false},
        {[&] { kit->ResetProgressBar(); }, "ResetProgressBarAction", false},
        {[&] { kit->AddPoints(2); }, "AddPointsAction 2", false},
        {[&] { kit->ShowGratification(GratificationsManger::SENTENCE::BRAVO); }, "ShowGratification 3", false},
        {[&] { kit->ShowCompletedGratification(); }, "ShowGratification 4", false},
        {[&] { kit->ShowCicledCratification(); }, "ShowGratificationsCicle", false},
        {[&] { kit->ShowRandomGratification(); }, "ShowRandomGratification", false},
        {[&] { kit->ShowLevelLabel(); }, "ShowLevelLabelAction", true},
        {[&] { kit->ShowLVLLBL(); }, "ShowLevelLabelAction", false},
        {[&] { kit->HideLevelLabel(); }, "HideLevelLabelAction", false},
        {[&] { kit->ResetLevelLabel(); }, "ResetLevelLabelAction", false},
        {[&] { kit->AddUpgradeLevelLabel(); }, "UpgradeLevelLabelAction", false},
        {[&] { kit->ForceLevelLabel(12); }, "ForceLevelLabel 12", false},
        {[&] { kit->ShowSkinProgression(0.25f, 0.5f, nullptr); }, "ShowSkinProgression 25% 50% none", false},
        {[&] { kit->HideSkinProgression(); }, "HideSkinProgression", false},
        {[&] { kit->HideSkin(); }, "HideSkin", false},
    };
    // The whole table runs with the gate open and then closed, so the operations that are not
    // gated are shown to work in both states.
    for (bool disabled : {false, true}) {
        KUITemplateManager::UIdisable = disabled;
        for (const Case& c : cases) {
            c.op();
            std::vector<std::string> expected;
            // The whole list is compared, so an operation that raised a second slot, or the wrong
            // one, fails as well. A held operation must leave it empty.
            if (!(disabled && c.gated)) expected.push_back(c.raises);
            EXPECT_EQ(slots.Take(), expected) << c.raises << (disabled ? " while the UI is disabled" : "");
        }
    }
}

TEST_F(KUITemplateManagerTest, TheLobbyRaisesItsPartsInOrderAndOnlyItsGatedPartsAreHeld) {
    kit->ShowLobby();
    EXPECT_EQ(slots.Take(), (std::vector<std::string>{"TutorialShowAction", "ShowProgressBarAction 3",
                                                      "ShowPauseAction", "ShowCoinsLabelAction"}));
    KUITemplateManager::UIdisable = true;
    kit->ShowLobby();
    // The tutorial, the pause button and the coins label are held by the gate, while the progress
    // bar is raised with its 3 as before.
    EXPECT_EQ(slots.Take(), (std::vector<std::string>{"ShowProgressBarAction 3"}));
}

TEST_F(KUITemplateManagerTest, AChallengeWinRaisesTheChallengeSignalInsteadOfTheScreen) {
    int heard = 0;
    challengeComplete.Register([&] { ++heard; });
    // Set after the kit was activated, so the flag must be read when the win is shown and not
    // remembered from the start.
    challenge.SetValue(true);
    kit->ShowWin();
    EXPECT_EQ(heard, 1);
    // The level complete slot is recorded too, so an empty list shows that the win did not ask for
    // the normal screen.
    EXPECT_TRUE(slots.Take().empty());
    EXPECT_TRUE(engine::FindFirst<LevelCompleteManager>()->Hidden);
}

TEST_F(KUITemplateManagerTest, ASecondFacadeRemovesItselfAndBuildsNothing) {
    engine::SceneObject* second = engine::CreateObject("Kit2");
    // The same steps as for the first kit, but without wiring the two pointers, since this one is
    // expected to give way.
    second->SetActive(false);
    second->AddComponent<KUITemplateManager>();
    second->SetActive(true);
    // The removal is looked for after one frame, not straight after the activation.
    game.Frames(1);
    EXPECT_EQ(KUITemplateManager::Instance(), kit);
    EXPECT_EQ(game.Find("Kit2"), nullptr);
    int roots = 0;
    // The comparison adds 1 for each persistent root named KUI, so a second kit built by the
    // second façade would give 2.
    for (const auto& r : game.engine().persistentScene().roots()) roots += r->name() == "KUI";
    EXPECT_EQ(roots, 1);
}

TEST(KUIGameSubscriptionsTest, TheGameManagerAddsItsHandlersWhenEnabledAndRemovesThemWhenDisabled) {
    HeadlessGame game;
    ASSERT_TRUE(kbtest::StartGameAt(game, 2));
    // The order of these slots matters, since the expected handler numbers below are matched to
    // them by index.
    auto counts = [] {
        return std::vector<size_t>{KUIActions::LoseContinueButtonPressedAction.Count(),
                                   KUIActions::WinContinueButtonPressedAction.Count(), KUIActions::LoseSkin.Count(),
                                   PauseManager::OnRestarted.Count(), KUIActions::TutorialHideAction.Count()};
    };
    std::vector<size_t> enabled = counts();
    GameManager::Instance()->SetEnabled(false);
    std::vector<size_t> disabled = counts();
    // The three continue buttons carry the interstitial request after their own handler.
    const std::vector<size_t> handlers = {2, 2, 2, 1, 1};
    // Differences are compared, not totals, because others may listen to the same slots. If a slot
    // had 3 handlers while enabled and 1 while disabled, the game manager's share would be 3 - 1 =
    // 2.
    for (size_t i = 0; i < enabled.size(); ++i) EXPECT_EQ(enabled[i] - disabled[i], handlers[i]) << "slot " << i;
    GameManager::Instance()->SetEnabled(true);
    // Enabling again must restore the same counts. A handler added twice, or one not added back,
    // would change them.
    EXPECT_EQ(counts(), enabled);
}

}  // namespace
