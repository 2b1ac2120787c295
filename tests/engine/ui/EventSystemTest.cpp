/*
 * Feeds mouse, touch and gamepad events to the UI and checks which control reacts, which one
 * blocks, and what is drawn as a result. Tests place elements by centre and size, send input
 * through helpers inherited from UIScene, and read click counters, control states or the draw list
 * after frames have run. Coordinates grow upwards, and a child is placed relative to its parent's
 * lower left corner. The toggle and slider fixtures add builders that assemble a control from its
 * parts and log its change notices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIGroup.h"

namespace uitest {
namespace {

class EventSystemTest : public UIScene {};

TEST_F(EventSystemTest, TheTopmostTouchableElementGetsTheClick) {
    int below = 0, above = 0;
    // On both axes this one spans 400 to 600 and the next 500 to 700, so (450, 450) lies in the
    // lower one only.
    ButtonAt("below", nullptr, {500, 500}, {200, 200}, &below);
    ButtonAt("above", nullptr, {600, 600}, {200, 200}, &above);  // a later sibling is on top
    Tap({650, 650});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({450, 450});
    EXPECT_EQ(below, 1) << "where only the lower one is";

    // A touchable picture above a button blocks it; an untouchable one does not.
    UIImage* cover = ImageAt("cover", nullptr, {450, 450}, {50, 50});
    Tap({450, 450});
    EXPECT_EQ(below, 1);
    // The picture still spans 425 to 475 and is still drawn there; only its part in hit testing
    // ends.
    cover->touchable = false;
    Tap({450, 450});
    EXPECT_EQ(below, 2);
}

TEST_F(EventSystemTest, ALabelInsideAButtonClicksTheButton) {
    int clicks = 0;
    Button* b = ButtonAt("button", nullptr, {500, 500}, {300, 120}, &clicks);
    // (150, 60) is the middle of the 300 x 120 button, so the label lies right under the tap at
    // (500, 500).
    UIRect* labelRect = Element("label", b->sceneObject(), {150, 60}, {200, 80});
    Text* label = labelRect->sceneObject()->AddComponent<Text>();
    label->text = "OK";
    // Makes the label itself the hit element, so the click has to find its way up to the button.
    // With this off, the button's own picture would be hit and the test would show nothing.
    label->touchable = true;
    Tap({500, 500});
    EXPECT_EQ(clicks, 1) << "the nearest control above the hit element reacts";
}

TEST_F(EventSystemTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    int a = 0, b = 0;
    ButtonAt("a", nullptr, {300, 500}, {200, 200}, &a);
    ButtonAt("b", nullptr, {800, 500}, {200, 200}, &b);
    // The buttons span 200 to 400 and 700 to 900 in x, so the pointer leaves one completely before
    // it is released on the other.
    Press({300, 500});
    MoveTo({800, 500});
    Release({800, 500});
    EXPECT_EQ(a + b, 0);
    Press({300, 500});
    MoveTo({800, 500});
    MoveTo({300, 500});
    Release({300, 500});
    EXPECT_EQ(a, 0) << "a drag beyond the threshold cancels the click, even back on the button";
    Press({300, 500});
    // A move of 5 and 3 units, just under 6 in a straight line, stays within the drag threshold.
    MoveTo({305, 503});
    Release({305, 503});
    EXPECT_EQ(a, 1) << "a small wobble is not a drag";
}

TEST_F(EventSystemTest, AClickReachesItsHandlerInTheSameFrameBeforeLateUpdate) {
    // Records the click count at two points of each frame, as count times ten plus a final digit:
    // 0 for OnUpdate, 1 for OnLateUpdate. So 0 means no click yet at OnUpdate, and 11 means one
    // click by OnLateUpdate.
    struct Watcher : Component {
        int* clicks;
        std::vector<int> seen;
        explicit Watcher(int* c) : clicks(c) {}
        void OnUpdate() override { seen.push_back(*clicks * 10); }
        void OnLateUpdate() override { seen.push_back(*clicks * 10 + 1); }
    };
    int clicks = 0;
    ButtonAt("button", nullptr, {500, 500}, {200, 200}, &clicks);
    Watcher* w = engine_.CreateObject("watcher")->AddComponent<Watcher>(&clicks);
    Frame();
    // Drops what the first frame recorded, so that seen holds exactly the frame with the click.
    w->seen.clear();
    Queue(InputEvent::Type::PointerDown, {500, 500});
    Queue(InputEvent::Type::PointerUp, {500, 500});  // down and up within one frame
    Frame();
    EXPECT_EQ(w->seen, (std::vector<int>{0, 11})) << "not clicked during OnUpdate, clicked by OnLateUpdate";
}

TEST_F(EventSystemTest, GroupsAndDisabledButtonsBlockWithoutReacting) {
    int behind = 0, inside = 0;
    ButtonAt("behind", nullptr, {540, 960}, {400, 400}, &behind);
    UIRect* panel = Element("panel", nullptr, {540, 960}, {400, 400});
    UIGroup* group = panel->sceneObject()->AddComponent<UIGroup>();
    // (200, 200) is the middle of the 400 x 400 panel, so this button, the panel and the button
    // behind all share the centre (540, 960), and every tap below goes through the whole stack.
    Button* front = ButtonAt("inside", panel->sceneObject(), {200, 200}, {200, 200}, &inside);

    group->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(inside + behind, 0) << "a non-interactable group blocks: neither its button nor the one behind";
    EXPECT_TRUE(UISystem::IsPointerOverUI());
    EXPECT_EQ(front->state(), Selectable::State::Disabled);

    group->interactable = true;
    group->blocksTouches = false;
    // Alpha is set to zero here but matters in the next step, which shows that blocking depends on
    // blocksTouches and not on visibility.
    group->alpha = 0;
    Tap({540, 960});
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(behind, 1) << "a group that does not block lets the pointer through";

    group->blocksTouches = true;
    Tap({540, 960});
    EXPECT_EQ(inside, 1) << "an invisible group that blocks is still hit";

    // This is the button's own flag, while the group is interactable again. Blocking must hold for
    // either way of disabling.
    front->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(inside, 1) << "a disabled button does not click";
    EXPECT_EQ(behind, 1) << "and still blocks";
    engine_.RunFrames(10);  // past the colour fade
    EXPECT_EQ(front->sceneObject()->Get<UIImage>()->tint(), front->colors.disabled);

    front->sceneObject()->SetActive(false);
    // Lets the pointer through the panel as well, so that nothing left in the group can hold back
    // the tap on the button behind.
    panel->sceneObject()->Get<UIGroup>()->blocksTouches = false;
    Tap({540, 960});
    EXPECT_EQ(behind, 2) << "an inactive element is not hit";
}

TEST_F(EventSystemTest, HandlersMayHideOrDestroyTheScreenTheyAreOn) {
    // Covers 0 to 1080 by 0 to 1920, so positions inside it equal screen positions and the close
    // button can be tapped at (200, 200).
    UIRect* screen = Element("screen", nullptr, {540, 960}, {1080, 1920});
    int closes = 0, destroys = 0;
    Button* close = ButtonAt("close", screen->sceneObject(), {200, 200}, {200, 200}, &closes);
    close->clicked.Add([&] { screen->sceneObject()->SetActive(false); });
    Button* gone = ButtonAt("gone", nullptr, {800, 800}, {200, 200}, &destroys);
    // Destroys the very button whose click is being delivered, so the event code must cope with
    // its target going away during the call.
    gone->clicked.Add([&] { engine_.Destroy(gone->sceneObject()); });

    Tap({800, 800});
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(UISystem::IsPointerOverUI()) << "the destroyed button is gone at once";
    EXPECT_EQ(ui().Raycast({800, 800}), nullptr);
    Tap({200, 200});
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(UISystem::IsPointerOverUI()) << "the hidden screen no longer counts";
    // A second tap at the same place shows that a hidden button takes no further clicks.
    Tap({200, 200});
    EXPECT_EQ(closes, 1);
}

TEST_F(EventSystemTest, ColourTransitionFollowsThePointer) {
    Button* b = ButtonAt("button", nullptr, {300, 300}, {200, 200}, nullptr);
    // With no fade the tint reaches its target in the frame of the change, which is why the checks
    // below can compare colours exactly.
    b->colors.fadeDuration = 0;
    UIImage* image = b->sceneObject()->Get<UIImage>();
    MoveTo({900, 900});
    EXPECT_EQ(image->tint(), b->colors.normal);
    MoveTo({300, 300});
    EXPECT_EQ(image->tint(), b->colors.highlighted);
    Press({300, 300});
    EXPECT_EQ(image->tint(), b->colors.pressed);
    MoveTo({900, 900});
    EXPECT_EQ(b->state(), Selectable::State::Normal) << "pressed shows only while over it";
    // The press is still held, so coming back and releasing ends in the highlighted colour, not
    // the normal one.
    MoveTo({300, 300});
    Release({300, 300});
    EXPECT_EQ(image->tint(), b->colors.highlighted);

    b->colors.fadeDuration = 0.1f;  // real seconds; the test clock runs 60 frames a second
    b->colors.pressed = Color(0, 0, 0, 1);
    b->colors.highlighted = Color(1, 1, 1, 1);
    // A fade of 0.1 s takes 6 frames, so 10 are enough for the new highlight colour to settle
    // before the press starts the next fade.
    engine_.RunFrames(10);
    Press({300, 300});
    // Half of the fade is 3 frames: the one that handles the press and these two. From white to
    // black that gives a red of 0.5, and the 4 frames after it run past the end.
    engine_.RunFrames(2);
    EXPECT_NEAR(image->tint().r, 0.5f, 0.01f) << "half-way after 0.05 s";
    engine_.RunFrames(4);
    EXPECT_EQ(image->tint(), b->colors.pressed);
    const UIQuad& q = ui().drawList().quads.back();
    EXPECT_EQ(q.color, Color(0, 0, 0, 1)) << "the tint multiplies the drawn colour";
}

TEST_F(EventSystemTest, TheDpadMovesAFocusBetweenPressableButtonsAndAClicksIt) {
    // Sends a full press of one gamepad button, with down and up in separate frames so that each
    // is handled by itself.
    auto pad = [this](GamepadButton b) {
        for (auto type : {InputEvent::Type::GamepadButtonDown, InputEvent::Type::GamepadButtonUp}) {
            InputEvent e;
            e.type = type;
            e.gamepadButton = b;
            Input::Queue(e);
            Frame();
        }
    };
    int top = 0, left = 0, right = 0, covered = 0, disabled = 0;
    Button* topButton = ButtonAt("top", nullptr, {540, 1500}, {300, 120}, &top);
    ButtonAt("left", nullptr, {300, 800}, {300, 120}, &left);
    ButtonAt("right", nullptr, {800, 800}, {300, 120}, &right);
    ButtonAt("covered", nullptr, {540, 400}, {300, 120}, &covered);
    // At 400 x 200 around the same centre, this hides the whole 300 x 120 button, which must then
    // never take the focus although it is itself enabled.
    ImageAt("cover", nullptr, {540, 400}, {400, 200});
    ButtonAt("disabled", nullptr, {540, 1100}, {300, 120}, &disabled)->interactable = false;
    UISystem& ui = UISystem::Get();
    EXPECT_EQ(ui.gamepadFocus(), nullptr) << "no focus until the d-pad is used";

    pad(GamepadButton::DpadDown);
    EXPECT_EQ(ui.gamepadFocus(), topButton) << "the first press picks the one nearest the top left";
    pad(GamepadButton::A);
    EXPECT_EQ(top, 1);
    // Counted while the focus frame is showing, so the later comparisons include its quads.
    size_t quads = ui.drawList().quads.size();
    // From (540, 1500), counting sideways distance twice, "left" costs 700 + 2 * 240 = 1180 and
    // "right" 700 + 2 * 260 = 1220. "covered" would be cheaper at 1100 and is passed over because
    // the picture lies on top of it.
    pad(GamepadButton::DpadDown);  // past the disabled one
    ASSERT_NE(ui.gamepadFocus(), nullptr);
    EXPECT_EQ(ui.gamepadFocus()->sceneObject()->name(), "left") << "nearest below, off-axis steps count double";
    pad(GamepadButton::DpadRight);
    pad(GamepadButton::A);
    EXPECT_EQ(right, 1);
    // "covered" does lie below, but it cannot be pressed, so there is no candidate and the focus
    // must not be dropped.
    pad(GamepadButton::DpadDown);
    EXPECT_EQ(ui.gamepadFocus()->sceneObject()->name(), "right") << "nothing pressable below: the focus stays";
    EXPECT_EQ(ui.drawList().quads.size(), quads) << "the focus frame is drawn (4 quads) wherever it is";
    EXPECT_EQ(covered + disabled + left, 0);

    // Hides the focused button itself; the frame that follows is what lets the UI notice and clear
    // the focus.
    ui.gamepadFocus()->sceneObject()->SetActive(false);
    Frame();
    EXPECT_EQ(ui.gamepadFocus(), nullptr) << "a hidden control loses the focus";
    EXPECT_EQ(ui.drawList().quads.size(), quads - 5) << "one button and the frame fewer";
    // With the focus gone, any direction picks a starting button again, so that there is a focus
    // for the mouse press to take away.
    pad(GamepadButton::DpadUp);
    ASSERT_NE(ui.gamepadFocus(), nullptr);
    // The point is away from all buttons, so the focus goes because of the press itself and not
    // because something was clicked.
    Press({100, 100});
    EXPECT_EQ(ui.gamepadFocus(), nullptr) << "the mouse takes over";
}

TEST_F(EventSystemTest, IsPointerOverUIForTheMouseAndEachFinger) {
    ButtonAt("button", nullptr, {300, 300}, {200, 200}, nullptr);
    ImageAt("panel", nullptr, {800, 1500}, {200, 200})->touchable = false;
    MoveTo({300, 300});
    EXPECT_TRUE(UISystem::IsPointerOverUI());
    MoveTo({800, 1500});
    EXPECT_FALSE(UISystem::IsPointerOverUI()) << "an untouchable picture is not UI for the pointer";

    // The button spans 200 to 400 on both axes, so finger 3 starts on it and finger 7 off it. Both
    // go down in the same frame, so each needs its own record.
    Queue(InputEvent::Type::TouchDown, {310, 290}, 3);
    Queue(InputEvent::Type::TouchDown, {900, 900}, 7);
    Frame();
    EXPECT_TRUE(UISystem::IsPointerOverUI(3));
    EXPECT_FALSE(UISystem::IsPointerOverUI(7));
    EXPECT_FALSE(UISystem::IsPointerOverUI(5)) << "no such finger";
    // The fingers swap places, which shows that the answer follows each finger's current position
    // and not where it went down.
    Queue(InputEvent::Type::TouchMove, {900, 900}, 3);
    Queue(InputEvent::Type::TouchMove, {300, 300}, 7);
    Frame();
    EXPECT_FALSE(UISystem::IsPointerOverUI(3));
    EXPECT_TRUE(UISystem::IsPointerOverUI(7));
}

TEST_F(EventSystemTest, TouchesPressControlsWhenAskedTo) {
    int clicks = 0;
    ButtonAt("button", nullptr, {300, 300}, {200, 200}, &clicks);
    auto touchTap = [&](int finger) {
        Queue(InputEvent::Type::TouchDown, {300, 300}, finger);
        Frame();
        Queue(InputEvent::Type::TouchUp, {300, 300}, finger);
        Frame();
    };
    touchTap(1);
    EXPECT_EQ(clicks, 0) << "by default the mouse stands for the finger";
    // Lets touches press controls directly. After this, two different fingers tap in turn and each
    // must count as one click.
    ui().touchesPress = true;
    touchTap(1);
    touchTap(2);
    EXPECT_EQ(clicks, 2);
}

class ToggleTest : public UIScene {
protected:
    // Builds a toggle from a touchable back and a check mark in its middle. The mark takes no
    // touches, so a tap there lands on the back. If log is given, the handler keeps the pointer,
    // so the vector must outlive the toggle's notices; null means no logging.
    Toggle* MakeToggle(const char* name, Vec2 at, std::vector<bool>* log) {
        UIImage* back = ImageAt(name, nullptr, at, {100, 100});
        Toggle* t = back->sceneObject()->AddComponent<Toggle>();
        UIImage* mark = ImageAt(std::string(name) + "-mark", back->sceneObject(), {50, 50}, {60, 60});
        mark->touchable = false;
        // MarkAlpha recognises the mark by this colour, full green without red, so change the two
        // together.
        mark->color = Color(0, 1, 0);
        t->checkmark = mark;
        if (log) t->changed.Add([log](bool on) { log->push_back(on); });
        return t;
    }
    // Alpha of the check mark's quad in the last draw list (-1: not drawn).
    float MarkAlpha() const {
        // Returns the first quad that matches, so it is only meaningful with a single toggle in
        // the scene. An alpha lies between 0 and 1, which keeps -1 free to mean that no quad was
        // found.
        for (const UIQuad& q : UISystem::Get().drawList().quads)
            if (q.color.g == 1 && q.color.r == 0) return q.color.a;
        return -1;
    }
};

TEST_F(ToggleTest, ClicksFlipItAndSetIsOnNotifiesOnlyWhenAsked) {
    std::vector<bool> log;
    Toggle* t = MakeToggle("t", {300, 300}, &log);
    Frame();
    EXPECT_EQ(MarkAlpha(), -1) << "check mark hidden while off";
    Tap({300, 300});
    EXPECT_TRUE(t->isOn);
    EXPECT_EQ(log, (std::vector<bool>{true}));
    EXPECT_EQ(MarkAlpha(), 1);

    // The second argument says whether to notify. The value does change here, so the call after it
    // is a real change back to on and raises one notice.
    t->SetIsOn(false, false);
    EXPECT_EQ(log.size(), 1u) << "without notify nothing is raised";
    t->SetIsOn(true, true);
    t->SetIsOn(true, true);
    EXPECT_EQ(log, (std::vector<bool>{true, true})) << "setting the same value raises nothing";
    // Writing the field directly raises no notice, but the next frame must still bring the check
    // mark in line with it.
    t->isOn = false;  // what the data does
    Frame();
    EXPECT_EQ(MarkAlpha(), -1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    std::vector<bool> aLog, bLog;
    Toggle* a = MakeToggle("a", {300, 300}, &aLog);
    Toggle* b = MakeToggle("b", {600, 300}, &bLog);
    ToggleGroup* group = engine_.CreateObject("group")->AddComponent<ToggleGroup>();
    a->SetGroup(group);
    b->SetGroup(group);
    Tap({300, 300});
    // Turning b on turns a off through the group, and a's own handler hears of it, which is the
    // false in its log.
    Tap({600, 300});
    EXPECT_FALSE(a->isOn);
    EXPECT_TRUE(b->isOn);
    EXPECT_EQ(aLog, (std::vector<bool>{true, false}));
    Tap({600, 300});
    EXPECT_TRUE(b->isOn) << "the one that is on stays on";
    // From here on a click may turn off the only toggle that is on, leaving the group with none.
    group->allowSwitchOff = true;
    Tap({600, 300});
    EXPECT_FALSE(group->AnyOn());
}

class SliderTest : public UIScene {
protected:
    // A 400 x 40 slider at (540, 500) with a fill and a handle in a slide area of its size.
    Slider* MakeSlider(std::vector<float>* log) {
        // The track runs from x = 340 to x = 740, and the positions used in the tests are worked
        // out from that: (440 - 340) / 400 = 0.25.
        UIImage* back = ImageAt("slider", nullptr, {540, 500}, {400, 40});
        Slider* s = back->sceneObject()->AddComponent<Slider>();
        UIRect* fill = Element("fill", back->sceneObject(), {}, {});
        fill->Stretch();
        // The fill lies over the back and must not take the press. The handle stays touchable,
        // being part of the slider that a user grabs.
        fill->sceneObject()->AddComponent<UIImage>()->touchable = false;
        UIRect* area = Element("area", back->sceneObject(), {}, {});
        area->Stretch();
        UIRect* handle = Element("handle", area->sceneObject(), {}, {});
        handle->sizeDelta = {40, 40};
        handle->sceneObject()->AddComponent<UIImage>();
        s->fillRect = fill;
        s->handleRect = handle;
        if (log) s->changed.Add([log](float v) { log->push_back(v); });
        return s;
    }
};

TEST_F(SliderTest, PressAndDragSetTheValueAndMoveFillAndHandle) {
    std::vector<float> log;
    Slider* s = MakeSlider(&log);
    int clicks = 0;
    ButtonAt("neighbour", nullptr, {540, 700}, {400, 100}, &clicks);
    Press({440, 500});  // a quarter of the way along
    EXPECT_NEAR(s->value, 0.25f, 1e-5f);
    // Only x counts for this slider: (640 - 340) / 400 = 0.75, and the change in y has no effect.
    MoveTo({640, 520});
    EXPECT_NEAR(s->value, 0.75f, 1e-5f) << "a drag drives the slider";
    MoveTo({900, 700});
    EXPECT_EQ(s->value, 1.0f) << "clamped at the end";
    Release({900, 700});
    EXPECT_EQ(clicks, 0) << "releasing a slider drag over a button does not click it";
    EXPECT_EQ(log.front(), 0.25f);
    EXPECT_EQ(log.back(), 1.0f);

    // Written straight to the field, so the frame below is what moves the fill and the handle: 340
    // + 0.5 * 400 = 540.
    s->value = 0.5f;
    Frame();
    UIRect* fill = s->fillRect.Get();
    EXPECT_NEAR(fill->screenRect().max.x, 540, 1e-3f) << "fill reaches the value";
    EXPECT_NEAR(s->handleRect->screenRect().center().x, 540, 1e-3f);
}

TEST_F(SliderTest, WholeNumbersAndRangeAndDirection) {
    std::vector<float> log;
    Slider* s = MakeSlider(&log);
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    Frame();
    Press({400, 500});  // 0.15 of the way: 1.5 rounds to 2
    EXPECT_EQ(s->value, 2);
    MoveTo({410, 500});  // below the drag threshold: the press position stands
    MoveTo({555, 500});  // 0.5375: 5.375 rounds to 5
    EXPECT_EQ(s->value, 5);
    Release({555, 500});
    // There is one entry for each change of the rounded value; the small move to 410 added none.
    EXPECT_EQ(log, (std::vector<float>{2, 5}));

    // Values beyond the range are clamped to maxValue, and 3.4 below is rounded to 3, so setting
    // from code follows the same rules as dragging.
    s->SetValue(42);
    EXPECT_EQ(s->value, 10);
    s->SetValue(3.4f, false);
    EXPECT_EQ(s->value, 3);
    EXPECT_EQ(log.back(), 10) << "no notice without notify";

    s->direction = Slider::Direction::RightToLeft;
    // 0.25 from the left is 0.75 from the right, and 7.5 on the range of 0 to 10 rounds up to 8.
    Press({440, 500});
    EXPECT_EQ(s->value, 8) << "right to left: a quarter from the left is three quarters of the range";
    Release({440, 500});
}

}  // namespace
}  // namespace uitest
