/*
 * Stacks three children of known sizes in a VerticalLayout and checks the boxes they get under
 * different settings for alignment, size control and forced expansion. The fixture builds the
 * layout once per test; a test changes its fields, runs frames and compares the children's screen
 * rectangles. Padding leaves an inner area of x 350 to 720 and y 700 to 1230, from which the
 * expected numbers follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/VerticalLayout.h"

namespace uitest {
namespace {

class VerticalLayoutTest : public UIScene {
protected:
    // A 400 x 600 layout centred at (540, 960) (so its box is x 340..740, y 660..1260) with
    // padding left 10, right 20, top 30, bottom 40, spacing 5 and children of 100x50,
    // 200x100 and 150x50, plus an inactive one that must be skipped.
    VerticalLayoutTest() {
        UIRect* box = Element("layout", nullptr, {540, 960}, {400, 600});
        layout = box->sceneObject()->AddComponent<VerticalLayout>();
        layout->padding = {10, 20, 30, 40};
        layout->spacing = 5;
        const Vec2 sizes[] = {{100, 50}, {200, 100}, {150, 50}};
        for (int i = 0; i < 3; ++i) {
            UIRect* r = Element("child" + std::to_string(i), box->sceneObject(), {0, 0}, sizes[i]);
            r->anchorMin = r->anchorMax = {0.5f, 0.5f};  // whatever they had, the layout takes over
            children.push_back(r);
            // Sits between the first two children, so if it were counted, its 500 height and an
            // extra spacing would push the later children down.
            if (i == 0) Element("hidden", box->sceneObject(), {0, 0}, {500, 500})->sceneObject()->SetActive(false);
        }
    }
    // Takes a reference to an array of exactly three boxes, so a table row of another length does
    // not compile.
    void ExpectChildren(const Box2 (&expected)[3], const std::string& what) {
        for (int i = 0; i < 3; ++i) {
            const Box2& r = children[size_t(i)]->screenRect();
            constexpr float kTol = 0.01f;
            EXPECT_NEAR(r.min.x, expected[i].min.x, kTol) << what << " child " << i;
            EXPECT_NEAR(r.min.y, expected[i].min.y, kTol) << what << " child " << i;
            EXPECT_NEAR(r.max.x, expected[i].max.x, kTol) << what << " child " << i;
            EXPECT_NEAR(r.max.y, expected[i].max.y, kTol) << what << " child " << i;
        }
    }

    VerticalLayout* layout = nullptr;
    // Holds the active children in stacking order; the hidden one is left out, so indexes match
    // the expected boxes.
    std::vector<UIRect*> children;
};

TEST_F(VerticalLayoutTest, PlacesChildrenByPaddingSpacingAlignmentAndControl) {
    struct Case {
        const char* name;
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        UIAlignment alignment;
        Box2 expected[3];
    };
    // The children and two gaps need 50 + 100 + 50 + 10 = 210 of the 530 available. The centred
    // block therefore runs from 965 + 105 = 1070 down to 860. When heights expand, the spare 320
    // is split equally, 106.667 each, giving slots of 156.667, 206.667 and 156.667. Without height
    // control a child keeps its size and is aligned inside its slot, as in the last case.
    const Case cases[] = {
        {"stacked from the top left",
         false,
         false,
         false,
         false,
         UIAlignment::UpperLeft,
         {{{350, 1180}, {450, 1230}}, {{350, 1075}, {550, 1175}}, {{350, 1020}, {500, 1070}}}},
        {"centred block",
         false,
         false,
         false,
         false,
         UIAlignment::MiddleCenter,
         {{{485, 1020}, {585, 1070}}, {{435, 915}, {635, 1015}}, {{460, 860}, {610, 910}}}},
        {"controlled and expanded",
         true,
         true,
         true,
         true,
         UIAlignment::UpperLeft,
         {{{350, 1073.333f}, {720, 1230}}, {{350, 861.667f}, {720, 1068.333f}}, {{350, 700}, {720, 856.667f}}}},
        {"expanded slots, placed bottom right",
         false,
         false,
         true,
         true,
         UIAlignment::LowerRight,
         {{{620, 1073.333f}, {720, 1123.333f}}, {{520, 861.667f}, {720, 961.667f}}, {{570, 700}, {720, 750}}}},
    };
    for (const Case& c : cases) {
        layout->childControlWidth = c.controlWidth;
        layout->childControlHeight = c.controlHeight;
        layout->childForceExpandWidth = c.expandWidth;
        layout->childForceExpandHeight = c.expandHeight;
        layout->childAlignment = c.alignment;
        Frame();
        Frame();  // settled: a second pass changes nothing
        ExpectChildren(c.expected, c.name);
    }
}

// Guards against feedback: if the enlarged heights were taken as the children's own sizes, the
// second layout would start from 206.667 instead of 100 and could not shrink back.
TEST_F(VerticalLayoutTest, ControlledChildrenKeepTheirOwnSizeWhenTheLayoutShrinks) {
    layout->childControlWidth = layout->childControlHeight = true;
    Frame();
    EXPECT_NEAR(children[1]->screenRect().size().y, 206.667f, 0.01f);
    // The box now spans y 810 to 1110. Padding and gaps take 80 of its 300, the children 200, and
    // each gets 20 / 3 = 6.667 extra.
    layout->sceneObject()->Get<UIRect>()->sizeDelta = {400, 300};  // 20 to share instead of 320
    Frame();
    Frame();
    EXPECT_NEAR(children[0]->screenRect().size().y, 56.667f, 0.01f);
    EXPECT_NEAR(children[1]->screenRect().size().y, 106.667f, 0.01f);
    EXPECT_NEAR(children[2]->screenRect().min.y, 810 + 40, 0.01f) << "down to the bottom padding";

    // With no top padding the first child must touch the box's top edge at 1110, after a single
    // frame.
    layout->padding.top = 0;
    children[1]->sceneObject()->SetActive(false);
    Frame();
    EXPECT_NEAR(children[0]->screenRect().max.y, 1110, 0.01f) << "padding and membership changes apply";
}

}  // namespace
}  // namespace uitest
