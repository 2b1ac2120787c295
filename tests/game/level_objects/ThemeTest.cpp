/*
 * Dresses level pieces in themes and checks what they do with materials that are set and unset. A
 * piece carries a Themeable, whose Apply is a replaceable callable; the behaviour next to it puts
 * its own handler there as it comes alive, so the Themeable has to be added first. A test then
 * calls Apply with a ThemeObject and, for backgrounds, a BackgroundObject, and looks at renderers
 * and active flags. The background tests reuse the same fixture, add a main camera and also run
 * frames, since the layers follow the camera over time.
 */
#include <gtest/gtest.h>

#include "LevelObjectFixture.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/level_objects/BackgroundObject.h"
#include "game/level_objects/BackgroundParallaxBehaviour.h"
#include "game/level_objects/CrateBehaviour.h"
#include "game/level_objects/GroundBehaviour.h"
#include "game/level_objects/LimitController.h"
#include "game/level_objects/PlantBehaviour.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"
#include "game/level_objects/WallBehaviour.h"
#include "tests/engine/effects/AllocationCounter.h"

namespace level_objects_test {

namespace {

class ThemeTest : public LevelObjectTest {
protected:
    // The object is active all along, so the behaviour registers its handler within AddComponent
    // and the result can be themed at once.
    template <class Behaviour>
    Behaviour* Themed(const std::string& name) {
        SceneObject* o = Object(name, {0, 0, 0});
        o->AddComponent<Themeable>();
        return o->AddComponent<Behaviour>();
    }
    // A ground or crate: the behaviour on the root, the two models as children.
    template <class Behaviour>
    Behaviour* WithModels(const std::string& name, engine::Ref<MeshRenderer> Behaviour::*first,
                          engine::Ref<MeshRenderer> Behaviour::*second) {
        // Both model references must be set before the behaviour comes alive, hence the inactive
        // stretch. The pointers to members let one helper serve grounds and crates, whose fields
        // have different names.
        SceneObject* o = Object(name, {0, 0, 0});
        o->SetActive(false);
        o->AddComponent<Themeable>();
        auto* b = o->AddComponent<Behaviour>();
        b->*first = Object("A", {0, 0, 0}, o)->AddComponent<MeshRenderer>();
        b->*second = Object("B", {0, 0, 0}, o)->AddComponent<MeshRenderer>();
        o->SetActive(true);
        return b;
    }
    // Goes through the Themeable as the game's callers would, not through the behaviour. The
    // background stays null for pieces that do not use it.
    static void Apply(Component* c, const ThemeObject& t, const BackgroundObject* b = nullptr) {
        c->Get<Themeable>()->Apply(t, b);
    }

    // The tests compare addresses, so what matters is that these are separate objects, not what
    // they look like.
    Material wood{"Lit", "wood"}, leaf{"Lit", "leaf"}, brick{"Lit", "brick"}, grass{"Lit", "grass"};
};

TEST_F(ThemeTest, ThemesWithoutMaterialsRemovePlantsHideWallsAndSwapGroundAndCrateModels) {
    auto* plant = Themed<PlantBehaviour>("Plant");
    // This renderer and the wall's are added after the behaviours, so the handlers have to look
    // them up when a theme is applied and not at creation.
    plant->sceneObject()->AddComponent<MeshRenderer>();
    auto* wall = Themed<WallBehaviour>("Wall");
    auto* wallRenderer = wall->sceneObject()->AddComponent<MeshRenderer>();
    BoxCollider* wallCollider = AddBox(wall->sceneObject(), {1, 4, 1});
    auto* ground = WithModels<GroundBehaviour>("Ground", &GroundBehaviour::MeshRegular, &GroundBehaviour::MeshSquared);
    auto* crate = WithModels<CrateBehaviour>("Crate", &CrateBehaviour::BoxRegular, &CrateBehaviour::BoxChallenge);
    Material squareOwn("Lit", "square");
    // Gives the square model a material that no theme holds, so that a handler writing to the
    // wrong model would show.
    ground->MeshSquared->SetSharedMaterial(&squareOwn);

    ThemeObject full;
    full.PlantMaterial = &leaf;
    full.WallMaterial = &brick;
    full.GroundMaterial = &grass;
    full.CrateMaterial = &wood;
    // The list type is spelled out because the four pointers have different types, from which a
    // bare braced list could not deduce a common one.
    for (Component* c : std::initializer_list<Component*>{plant, wall, ground, crate}) Apply(c, full);
    EXPECT_EQ(plant->Get<MeshRenderer>()->sharedMaterial(), &leaf);
    EXPECT_EQ(wallRenderer->sharedMaterial(), &brick);
    EXPECT_TRUE(ground->MeshRegular->sceneObject()->activeSelf());
    EXPECT_FALSE(ground->MeshSquared->sceneObject()->activeSelf());
    EXPECT_EQ(ground->MeshRegular->sharedMaterial(), &grass);
    EXPECT_TRUE(crate->BoxRegular->sceneObject()->activeSelf());
    EXPECT_FALSE(crate->BoxChallenge->sceneObject()->activeSelf());
    EXPECT_EQ(crate->BoxRegular->sharedMaterial(), &wood);

    // A default theme has no materials, and each kind answers that in its own way: the plant goes
    // inactive, the wall only stops drawing, and ground and crate show their other model.
    ThemeObject bare;
    for (Component* c : std::initializer_list<Component*>{plant, wall, ground, crate}) Apply(c, bare);
    EXPECT_FALSE(plant->sceneObject()->activeSelf());
    // Only the renderer is switched off. Deactivating the whole object would take the collider out
    // of play too, and players could pass through the wall.
    EXPECT_FALSE(wallRenderer->enabled());
    EXPECT_TRUE(wallCollider->enabled()) << "a hidden wall still collides";
    EXPECT_FALSE(ground->MeshRegular->sceneObject()->activeSelf());
    EXPECT_TRUE(ground->MeshSquared->sceneObject()->activeSelf());
    EXPECT_EQ(ground->MeshSquared->sharedMaterial(), &squareOwn) << "the square model keeps its own material";
    EXPECT_FALSE(crate->BoxRegular->sceneObject()->activeSelf());
    EXPECT_TRUE(crate->BoxChallenge->sceneObject()->activeSelf());

    // A later theme with materials: grounds and crates switch back, walls only take the
    // material (the plant is gone: its handler is not reachable while inactive either).
    Apply(wall, full);
    Apply(ground, full);
    EXPECT_EQ(wallRenderer->sharedMaterial(), &brick);
    EXPECT_FALSE(wallRenderer->enabled());
    EXPECT_TRUE(ground->MeshRegular->sceneObject()->activeSelf());
    EXPECT_FALSE(ground->MeshSquared->sceneObject()->activeSelf());
}

// Apply holds one handler at a time: the behaviour overwrites what was there and does not chain to
// it, so the counter stays at 0.
TEST_F(ThemeTest, RegisteringReplacesAnEarlierApplyAction) {
    SceneObject* o = Object("Wall", {0, 0, 0});
    auto* themeable = o->AddComponent<Themeable>();
    int earlier = 0;
    themeable->Apply = [&](const ThemeObject&, const BackgroundObject*) { ++earlier; };
    o->AddComponent<WallBehaviour>();
    auto* renderer = o->AddComponent<MeshRenderer>();
    ThemeObject theme;
    theme.WallMaterial = &brick;
    themeable->Apply(theme, nullptr);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(renderer->sharedMaterial(), &brick);
}

TEST_F(ThemeTest, ALimitStaysInvisibleWhateverThemeDressesIt) {
    SceneObject* o = Object("Limit", {0, 0, 0});
    // The renderer has to be present when the limit comes alive, since that is when it is switched
    // off. Building the object inactive guarantees this.
    o->SetActive(false);
    auto* renderer = o->AddComponent<MeshRenderer>();
    auto* themeable = o->AddComponent<Themeable>();
    o->AddComponent<LimitController>();
    o->SetActive(true);
    EXPECT_EQ(o->tag(), "Limit");
    EXPECT_FALSE(renderer->enabled()) << "switched off at creation";
    ThemeObject dressed, bare;
    dressed.SideWallMaterial = &brick;
    // The order covers both changes, from a material to none and back again. The material itself
    // is still assigned, null included; only the visibility never follows the theme.
    for (const ThemeObject* theme : {&dressed, &bare, &dressed}) {
        themeable->Apply(*theme, nullptr);
        EXPECT_EQ(renderer->sharedMaterial(), theme->SideWallMaterial);
        EXPECT_FALSE(renderer->enabled());
    }
}

// Sets up a background with four layer renderers and the camera it follows. The tests supply the
// materials through Apply.
class BackgroundTest : public ThemeTest {
protected:
    BackgroundTest() {
        // The camera is placed and tagged before the background comes alive, because the
        // background records the camera's position then and measures all later movement from it.
        SceneObject* cam = Object("Camera", {0, 3, -20});
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        SceneObject* o = Object("Background", {0, 0, 0});
        o->SetActive(false);
        o->AddComponent<Themeable>();
        background = o->AddComponent<BackgroundParallaxBehaviour>();
        // Pointers to the four references let the loop below fill the separate fields one after
        // another while the object is still inactive.
        Ref<MeshRenderer>* layers[] = {&background->Layer1, &background->Layer2, &background->Layer3,
                                       &background->Layer4};
        for (int i = 0; i < 4; ++i)
            *layers[i] = Object("Layer" + std::to_string(i + 1), {0, 0, 0}, o)->AddComponent<MeshRenderer>();
        o->SetActive(true);
    }
    Camera* camera = nullptr;
    BackgroundParallaxBehaviour* background = nullptr;
    Material sky{"BackgroundLayer", "sky"}, hills{"BackgroundLayer", "hills"};
};

TEST_F(BackgroundTest, LayersWithoutMaterialSwitchOffAndActiveLayersFollowTheCamera) {
    EXPECT_EQ(background->_initialCameraPos, (Vec3{0, 3, -20}));
    // A layer switched on by an earlier background, so switching it off shows.
    ThemeObject theme;
    // The two factors of a layer scale the horizontal and the vertical camera movement. Layer 2
    // gets half of layer 1's values, so that mixed-up layers would give wrong numbers below.
    theme.Layer1Parallax = {1, 0.5f};
    theme.Layer2Parallax = {0.5f, 0.25f};
    theme.Layer1Offset = {0.3f, 0.1f};
    BackgroundObject four;
    four.Layer1Material = four.Layer2Material = four.Layer3Material = four.Layer4Material = &sky;
    Apply(background, theme, &four);
    EXPECT_TRUE(background->Layer4->sceneObject()->activeSelf());

    BackgroundObject two;
    two.Layer1Material = &sky;
    two.Layer2Material = &hills;
    Apply(background, theme, &two);
    EXPECT_TRUE(background->Layer1->sceneObject()->activeSelf());
    EXPECT_TRUE(background->Layer2->sceneObject()->activeSelf());
    EXPECT_FALSE(background->Layer3->sceneObject()->activeSelf());
    EXPECT_FALSE(background->Layer4->sceneObject()->activeSelf());
    EXPECT_FALSE(background->_layer3Active);
    // material() is the renderer's own copy, which keeps the name of the shared one. Offsets are
    // written to that copy, so several layers can use the same shared material and still scroll
    // apart.
    EXPECT_EQ(background->Layer2->material().name, "hills");
    EXPECT_EQ(background->Layer1->material().GetVector("_InitialOffset"), (Vec4{0.3f, 0.1f, 0, 0}));
    EXPECT_EQ(background->_layer1Parallax, (Vec2{1, 0.5f}));
    EXPECT_EQ(sky.HasProperty("_InitialOffset"), false) << "the shared material is not changed";

    camera->transform().SetPosition({40, 5, -20});
    // A marker value that the scrolling would not produce; if it is still there after the frame,
    // the inactive layer was skipped.
    background->Layer3->material().SetVector("_Offset", {9, 9, 9, 9});
    Frames(1);
    // The camera moved from (0, 3) to (40, 5). The 40 units across give 1.0 and the 2 units up
    // give 0.02. Layer 1 multiplies these by (1, 0.5) to get (1.0, 0.01), and layer 2 multiplies
    // the first by 0.5 to get 0.5.
    EXPECT_FLOAT_EQ(background->MasterHorizontal, 1.0f);
    EXPECT_FLOAT_EQ(background->MasterVertical, 0.02f);
    Vec4 offset = background->Layer1->material().GetVector("_Offset");
    EXPECT_FLOAT_EQ(offset.x, 1.0f);
    EXPECT_FLOAT_EQ(offset.y, 0.01f);
    EXPECT_EQ(offset.z, 0);
    EXPECT_EQ(offset.w, 0);
    EXPECT_FLOAT_EQ(background->Layer2->material().GetVector("_Offset").x, 0.5f);
    EXPECT_EQ(background->Layer3->material().GetVector("_Offset"), (Vec4{9, 9, 9, 9})) << "inactive layers are left";
}

TEST_F(BackgroundTest, FollowingTheCameraAllocatesNothingOnceWarm) {
    // Without this check a counter that does not work would also report 0 and the test would pass
    // for nothing.
    ASSERT_TRUE(kbtest::AllocationCounter::Works());
    ThemeObject theme;
    BackgroundObject all;
    all.Layer1Material = all.Layer2Material = all.Layer3Material = all.Layer4Material = &sky;
    Apply(background, theme, &all);
    // What is set up once, such as the layers' own material copies, may allocate in these frames.
    // Counting begins afterwards.
    Frames(3);
    kbtest::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) {
        // The camera moves on both axes in each step, so the layers get new offsets every time and
        // the frame cannot pass by having nothing to do.
        camera->transform().SetPosition({float(i), 3 + 0.1f * float(i), -20});
        Frames(1);
    }
    EXPECT_EQ(counter.count(), 0u);
}

}  // namespace

}  // namespace level_objects_test
