/*
 * Builds UI elements on a canvas and compares their screen rectangles, recompute counts, draw
 * order, raycast hits and animated properties with values worked out by hand. The tests create
 * elements through the UIScene fixture, change their fields, run either UpdateLayout for layout
 * alone or a whole Frame, and then read the results. The screen size is static state in Input: the
 * fixture sets 1080 x 1920 before a test and puts it back afterwards, so a test may change it
 * without disturbing the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UITestScene.h"
#include "engine/ui/UIGroup.h"

namespace uitest {
namespace {

// Layout inputs of one element and the pixel box expected on three screens, with y pointing up.
// For the bottom-right pivot on 1080 x 1920, the anchor is (1080, 0) and the offset (-10, 10) puts
// the pivot at (1070, 10); pivot (1, 0) is the box's own bottom-right corner, so 50 x 50 spans
// (1020, 10) to (1070, 60). Where the anchors differ, sizeDelta is added to the distance between
// them: the stretched case is 1080 - 40 = 1040 wide.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Box2 at1080x1920, at540x960, at1920x1080;
};

// Expected screen rects worked out by hand: scale = width / 1080, so 1, 0.5 and 16/9.
const RectCase kRectCases[] = {
    {"centred",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {200, 100},
     {{440, 910}, {640, 1010}},
     {{220, 455}, {320, 505}},
     {{782.222f, 451.111f}, {1137.778f, 628.889f}}},
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {100, 50},
     {{20, 1840}, {120, 1890}},
     {{10, 920}, {60, 945}},
     {{35.556f, 937.778f}, {213.333f, 1026.667f}}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-40, -40},
     {{20, 20}, {1060, 1900}},
     {{10, 10}, {530, 950}},
     {{35.556f, 35.556f}, {1884.444f, 1044.444f}}},
    {"bottom strip",
     {0, 0},
     {1, 0},
     {.5f, 0},
     {0, 100},
     {0, 150},
     {{0, 100}, {1080, 250}},
     {{0, 50}, {540, 125}},
     {{0, 177.778f}, {1920, 444.444f}}},
    {"bottom-right pivot",
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {50, 50},
     {{1020, 10}, {1070, 60}},
     {{510, 5}, {535, 30}},
     {{1813.333f, 17.778f}, {1902.222f, 106.667f}}},
};

void ExpectBox(const Box2& actual, const Box2& expected, const std::string& what) {
    // Must stay wider than the rounding in the expected boxes, which are written to three
    // decimals.
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.min.x, expected.min.x, kTolerance) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, kTolerance) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, kTolerance) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, kTolerance) << what;
}

class UIRectLayoutTest : public UIScene {};

// At 1920 x 1080 the canvas is 1080 x 607.5 reference units. The centred case then has its middle
// at (540, 303.75) and its left edge at 540 - 100 = 440, which is 440 * 16/9 = 782.222 pixels.
TEST_F(UIRectLayoutTest, AnchorsPivotAndScalerAtThreeScreenSizes) {
    // Filled in table order, because the checks below pair rects[i] with kRectCases[i].
    std::vector<UIRect*> rects;
    for (const RectCase& c : kRectCases) {
        UIRect* r = Element(c.name, nullptr, {}, {});
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.anchoredPosition;
        r->sizeDelta = c.sizeDelta;
        rects.push_back(r);
    }
    struct Screen {
        Vec2 size;
        float scale;
        // Selects the table column that belongs to this screen, so one loop can serve the three
        // sizes.
        Box2 RectCase::*expected;
    };
    const Screen screens[] = {{{1080, 1920}, 1, &RectCase::at1080x1920},
                              {{540, 960}, 0.5f, &RectCase::at540x960},
                              {{1920, 1080}, 16.0f / 9.0f, &RectCase::at1920x1080}};
    // The elements are kept from one size to the next, so a screen change has to reach rectangles
    // that were already computed although no element field was touched.
    for (const Screen& s : screens) {
        Input::SetScreenSize(s.size);
        ui().UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-5f);
        for (size_t i = 0; i < rects.size(); ++i)
            ExpectBox(rects[i]->screenRect(), kRectCases[i].*s.expected,
                      std::string(kRectCases[i].name) + " at " + std::to_string(int(s.size.x)));
    }
}

// The width ratio is 540 / 1080 = 0.5 and the height ratio 1. Match 0 takes the first and match 1
// the second; halfway gives sqrt(0.5 * 1) = 0.707, where a plain average would give 0.75.
TEST_F(UIRectLayoutTest, MatchingHeightBlendsGeometrically) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({540, 1920}, Canvas::kReferenceResolution, 0), 0.5f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({540, 1920}, Canvas::kReferenceResolution, 1), 1.0f);
    EXPECT_NEAR(Canvas::ScaleFactorFor({540, 1920}, Canvas::kReferenceResolution, 0.5f), std::sqrt(0.5f), 1e-6f);
}

TEST_F(UIRectLayoutTest, ChildrenFollowParentsAndScalesApplyAboutThePivot) {
    // The parent spans x 340 to 740 and y 860 to 1060, so its bottom-left corner, the child's
    // anchor, is (340, 860).
    UIRect* parent = Element("parent", nullptr, {540, 960}, {400, 200});
    UIRect* child = Element("child", parent->sceneObject(), {0, 0}, {100, 50});
    child->pivot = {0, 0};  // bottom-left corner of the child on the parent's bottom-left
    ui().UpdateLayout();
    ExpectBox(child->screenRect(), {{340, 860}, {440, 910}}, "child at rest");

    // Unscaled, the moved parent starts at (440, 860), and so does the child. Scaling by (2, 0.5)
    // about (640, 960) takes that corner to 640 - 200 * 2 = 240 and 960 - 100 * 0.5 = 910. The
    // child inherits the scale about the parent's pivot, not about its own.
    parent->anchoredPosition = {640, 960};
    parent->SetLocalScale({2, 0.5f});  // about the parent's centre, (640, 960)
    ui().UpdateLayout();
    ExpectBox(parent->screenRect(), {{240, 910}, {1040, 1010}}, "scaled parent");
    ExpectBox(child->screenRect(), {{240, 910}, {440, 935}}, "child of the scaled parent");
    // layoutRect follows the parent's move but leaves out the scales, so the child is still 100 x
    // 50 here.
    ExpectBox(child->layoutRect(), {{440, 860}, {540, 910}}, "child before scales");
}

TEST_F(UIRectLayoutTest, RecomputesOnlyWhatChanged) {
    UIRect* a = Element("a", nullptr, {300, 300}, {100, 100});
    UIRect* aChild = Element("aChild", a->sceneObject(), {10, 10}, {10, 10});
    UIRect* b = Element("b", nullptr, {600, 600}, {100, 100});
    // The first frame computes the new elements; the counts are taken after it so that this
    // initial work is not mistaken for a needless recompute.
    Frame();
    uint32_t counts[3] = {a->recomputeCount(), aChild->recomputeCount(), b->recomputeCount()};
    Frame();
    Frame();
    EXPECT_EQ(a->recomputeCount(), counts[0]) << "nothing changed, nothing recomputed";
    EXPECT_EQ(aChild->recomputeCount(), counts[1]);

    a->anchoredPosition.x += 5;
    Frame();
    EXPECT_GT(a->recomputeCount(), counts[0]);
    EXPECT_GT(aChild->recomputeCount(), counts[1]) << "a child follows its parent";
    // Compared with the count from before the idle frames, so this covers those frames as well as
    // the change to a.
    EXPECT_EQ(b->recomputeCount(), counts[2]) << "an unrelated element is left alone";
    // The centre of a is now 305 and its half width 50, so its left edge is 255; the child's
    // centre lies 10 further right, at 265.
    EXPECT_NEAR(aChild->screenRect().center().x, 305 - 50 + 10, 1e-4f);

    uint32_t bBefore = b->recomputeCount();
    // Written to the transform and not through the rect, so the layout has to notice changes made
    // behind the rect's back.
    b->transform().SetLocalScale({1.5f, 1.5f, 1});  // a tween on the transform's scale
    Frame();
    EXPECT_GT(b->recomputeCount(), bBefore);
    EXPECT_NEAR(b->screenRect().size().x, 150, 1e-4f);

    uint32_t childBefore = aChild->recomputeCount();
    aChild->sceneObject()->transform().SetParent(&b->transform(), false);
    Frame();
    EXPECT_GT(aChild->recomputeCount(), childBefore) << "a new parent is a change";
    // The child keeps its offset of 10 and its width of 10, so its left edge is 5 units inside b,
    // and b's scale of 1.5 makes that 7.5.
    EXPECT_NEAR(aChild->screenRect().min.x, b->screenRect().min.x + 7.5f, 1e-3f);
}

TEST_F(UIRectLayoutTest, CanvasesDrawAndHitBySortOrder) {
    Canvas* top = MakeCanvas("top", 5);
    Canvas* bottom = MakeCanvas("bottom", -1);  // enabled later, still below
    // Both images cover the same square, so only the canvas sort order can decide which is hit and
    // which is drawn first.
    UIImage* onTop = ImageAt("onTop", top->sceneObject(), {540, 960}, {100, 100});
    UIImage* below = ImageAt("below", bottom->sceneObject(), {540, 960}, {100, 100});
    below->color = Color(0, 0, 1);
    onTop->color = Color(1, 0, 0);
    Frame();
    EXPECT_EQ(ui().Raycast({540, 960}), onTop);
    const auto& quads = ui().drawList().quads;
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Color(0, 0, 1)) << "the lower sort order is drawn first";
    EXPECT_EQ(quads[1].color, Color(1, 0, 0));
}

TEST_F(UIRectLayoutTest, UIComponentsBringTheirRect) {
    // Created without Element(), so the object has no UIRect until the image is added; the button
    // must then reuse that one.
    SceneObject* o = engine_.CreateObject("bare", canvas->sceneObject());
    UIImage* image = o->AddComponent<UIImage>();
    Button* button = o->AddComponent<Button>();
    ASSERT_NE(image->rect(), nullptr);
    EXPECT_EQ(o->GetAll<UIRect>().size(), 1u) << "one rect, shared";
    Frame();
    EXPECT_EQ(image->rect()->graphic(), image);
    EXPECT_EQ(image->rect()->selectable(), button);
    EXPECT_EQ(ui().Raycast({540, 960}), image) << "a default rect: 100 x 100 in the parent's centre";
    // No frame runs between this and the raycast, so hit testing must not wait for the next layout
    // to drop the image.
    image->SetEnabled(false);
    EXPECT_EQ(ui().Raycast({540, 960}), nullptr) << "a disabled graphic is forgotten at once";
}

TEST_F(UIRectLayoutTest, GroupAlphasMultiplyDownTheTree) {
    UIRect* outer = Element("outer", nullptr, {540, 960}, {500, 500});
    // The outer box starts at (290, 710), so inner is centred on (540, 960), and so is the image
    // inside it. That is the point the raycast below uses.
    UIRect* inner = Element("inner", outer->sceneObject(), {250, 250}, {400, 400});
    outer->sceneObject()->AddComponent<UIGroup>()->alpha = 0.5f;
    UIGroup* innerGroup = inner->sceneObject()->AddComponent<UIGroup>();
    innerGroup->alpha = 0.5f;
    UIImage* image = ImageAt("image", inner->sceneObject(), {200, 200}, {100, 100});
    image->color = Color(1, 1, 1, 0.8f);
    ImageAt("sibling", outer->sceneObject(), {10, 10}, {10, 10});
    Frame();
    const auto& quads = ui().drawList().quads;
    ASSERT_EQ(quads.size(), 2u);
    // The image's own 0.8 times 0.5 from each group gives 0.2. It comes before the sibling because
    // inner was added to outer first.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f) << "a sibling of the inner group only has the outer alpha";
    // The image's alpha becomes 0.8 * 0.5 * 0 = 0, which leaves just the sibling's quad.
    innerGroup->alpha = 0;
    Frame();
    EXPECT_EQ(ui().drawList().quads.size(), 1u) << "invisible quads are not drawn";
    EXPECT_EQ(ui().Raycast({540, 960}), image) << "but still hit while the group blocks";
}

TEST_F(UIRectLayoutTest, AnimatedPropertiesReachTheirFields) {
    UIRect* r = Element("r", nullptr, {100, 100}, {10, 10});
    UIImage* image = r->sceneObject()->AddComponent<UIImage>();
    SceneObject* groupObject = Element("g", nullptr, {0, 0}, {1, 1})->sceneObject();
    auto* group = groupObject->AddComponent<UIGroup>();
    struct Case {
        Animatable* target;
        const char* property;
        float value;
        // Reads the real member directly, so a setter and getter that agreed with each other but
        // used the wrong field would still fail.
        std::function<float()> field;
    };
    // One scale axis is read through the transform and the other through the rect, which shows
    // that both views share the value.
    const Case cases[] = {
        {r, "scaleX", 1.5f, [&] { return r->transform().localScale().x; }},
        {r, "scaleY", 0.5f, [&] { return r->localScale().y; }},
        {r, "anchoredX", 12, [&] { return r->anchoredPosition.x; }},
        {r, "anchoredY", -3, [&] { return r->anchoredPosition.y; }},
        {image, "alpha", 0.25f, [&] { return image->color.a; }},
        {image, "fillAmount", 0.75f, [&] { return image->fillAmount; }},
        {image, "r", 0.1f, [&] { return image->color.r; }},
        {image, "g", 0.2f, [&] { return image->color.g; }},
        {image, "b", 0.3f, [&] { return image->color.b; }},
        {group, "alpha", 0.4f, [&] { return group->alpha; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.target->SetAnimatedFloat(c.property, c.value)) << c.property;
        EXPECT_FLOAT_EQ(c.field(), c.value) << c.property;
        // Starts at a value that no case uses, so a getter that returns true without writing is
        // caught.
        float read = -1;
        ASSERT_TRUE(c.target->GetAnimatedFloat(c.property, read)) << c.property;
        EXPECT_FLOAT_EQ(read, c.value) << c.property;
    }
    // These names exist on other components; a target must refuse a property it does not have
    // itself.
    float unused;
    EXPECT_FALSE(r->SetAnimatedFloat("alpha", 1));
    EXPECT_FALSE(group->GetAnimatedFloat("fillAmount", unused));
}

}  // namespace
}  // namespace uitest
