// The level objects and themes as data writes them: a platform, a one-way volume, a barrel, a
// saw and a themed wall in one template, and a theme with its backgrounds as assets. The data
// checker sees a field name that no registration knows; this sees a name registered for the
// wrong member, whose value lands in a field of the same type.
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/EngineTypes.h"
#include "engine/data/DataStartup.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "game/GameTypes.h"
#include "game/core/Settings.h"
#include "game/core/worlds/WorldManager.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/PlatformBehaviour.h"
#include "game/level_objects/PlatformColliderBehaviour.h"
#include "game/level_objects/PlatformTriggerController.h"
#include "game/level_objects/SawController.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"
#include "tests/engine/data/DataTestSupport.h"

using namespace engine;

// Writes a small data set to a temporary folder, loads it through the normal start-up path and
// builds the template. It then compares members with the written values. Sibling fields of one
// type get different values or targets, so that a crossed registration shows up as a wrong number
// or a wrong object.
TEST(LevelObjectTypesTest, LevelObjectsAndThemesLoadFromData) {
    Engine engine;
    // Registration comes before InitData because the files name their types by string, and those
    // names have to be known when the files are read.
    RegisterEngineDataTypes();
    RegisterLevelObjectTypes();
    RegisterWorldTypes();
    Settings::RegisterType();
    datatest::TempDataRoot root;
    // The real data is copied first and the test's own files are written over it, so the copy
    // cannot replace them.
    root.CopyFrom(KB_SOURCE_DATA_DIR);
    root.Write("assets/Settings.json", R"({"type": "Settings"})");
    // Two backgrounds with the same content but different paths, so the theme's list can be
    // checked for two separate assets.
    root.Write("assets/themes/test/Dawn.json", R"({"type": "BackgroundObject"})");
    root.Write("assets/themes/test/Night.json", R"({"type": "BackgroundObject"})");
    // The parallax and the offset go to different layers and have different numbers, so a value
    // stored in the wrong Vec2 member fails the comparison below.
    root.Write("assets/themes/test/Theme.json", R"({
        "type": "ThemeObject",
        "Backgrounds": [{"asset": "assets/themes/test/Dawn"}, {"asset": "assets/themes/test/Night"}],
        "Layer3Parallax": [0.5, 0.25], "Layer2Offset": [0.1, 0.2], "HidePlatformBeams": true
    })");
    // References are paths of object names starting below the template's root, such as
    // "Platform/Beams". With a "component" key they point to that component on the object instead
    // of to the object. The platform's six parts have separate names, so each reference has a
    // target of its own.
    root.Write("templates/LevelBits.json", R"({
        "name": "LevelBits",
        "children": [
            {"name": "Platform",
             "components": [
                 {"type": "Themeable", "themeableType": "Platform"},
                 {"type": "PlatformBehaviour", "IsBroken": true, "BeamsHeight": 1.5,
                  "BeamsContainer": {"ref": "Platform/Beams"}, "Stand": {"ref": "Platform/Stand"},
                  "FullPlatform": {"ref": "Platform/Full"}, "BrokenPlatform": {"ref": "Platform/Broken"},
                  "PlatformShards": {"ref": "Platform/Shards"}, "Colliders": {"ref": "Platform/Colliders"}}
             ],
             "children": [
                 {"name": "Beams"}, {"name": "Stand"}, {"name": "Full"}, {"name": "Broken"},
                 {"name": "Shards", "active": false},
                 {"name": "Colliders", "components": [
                     {"type": "BoxCollider", "size": [4, 1, 2]},
                     {"type": "PlatformColliderBehaviour", "Platform": {"ref": "Platform", "component": "PlatformBehaviour"}}
                 ]}
             ]},
            {"name": "OneWay", "components": [
                {"type": "BoxCollider", "isTrigger": true},
                {"type": "PlatformTriggerController", "_collider": {"ref": "Platform/Colliders", "component": "BoxCollider"},
                 "settings": {"asset": "assets/Settings"}}
            ]},
            {"name": "Barrel", "components": [
                {"type": "BoxCollider"},
                {"type": "ExplosiveBarrelBehaviour", "explosionRadius": 4, "explosionPushForce": 15,
                 "affectedLayers": ["Player", "Enemy"],
                 "mesh": {"ref": "Barrel/Model", "component": "MeshRenderer"},
                 "explosionParticles": {"ref": "Barrel/Explosion", "component": "ParticleSystem"}}
            ], "children": [{"name": "Model", "components": [{"type": "MeshRenderer", "mesh": {"mesh": "primitives/Cylinder"}}]},
                            {"name": "Explosion", "components": [{"type": "ParticleSystem"}]}]},
            {"name": "Saw", "tag": "Obstacle", "components": [
                {"type": "SawController", "_blood": {"ref": "Saw/Blood", "component": "ParticleSystem"}},
                {"type": "Obstacle"}], "children": [{"name": "Blood", "components": [{"type": "ParticleSystem"}]}]},
            {"name": "Wall", "components": [{"type": "Themeable", "themeableType": "Wall"}, {"type": "WallBehaviour"}]},
            {"name": "Worlds", "components": [{"type": "WorldManager", "Themes": [{"asset": "assets/themes/test/Theme"}]}]}
        ]
    })");
    std::vector<DataError> errors;
    // Stops the test here on failure, since the template and the assets below depend on loaded
    // data.
    ASSERT_TRUE(InitData(root.path(), &errors));
    // Created just before the template is loaded and built, to gather the errors of that step.
    // Each one becomes a failure of its own, and ADD_FAILURE lets the member checks still run.
    DataErrorCollector collector;
    SceneObject* o = Templates::Load("templates/LevelBits").Instantiate();
    ASSERT_NE(o, nullptr);
    for (const DataError& e : collector.errors()) ADD_FAILURE() << e.ToString();

    SceneObject* platformObject = o->FindChild("Platform");
    auto* platform = platformObject->Get<PlatformBehaviour>();
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->IsBroken);
    EXPECT_FLOAT_EQ(platform->BeamsHeight, 1.5f);
    // Compares object identity, not just presence: a container registered under another part's
    // name would still hold a valid object, but the wrong one.
    EXPECT_EQ(platform->BeamsContainer.Get(), platformObject->FindChild("Beams"));
    EXPECT_EQ(platform->Colliders.Get(), platformObject->FindChild("Colliders"));
    // Together with the wall's check further down this covers two different enum values, so a type
    // left at one default could not pass both.
    EXPECT_EQ(platformObject->Get<Themeable>()->type, Themeable::Type::Platform);
    // Apply is not in the JSON. It is a callable that must already be set when Instantiate
    // returns, without a frame having run.
    EXPECT_TRUE(platformObject->Get<Themeable>()->Apply) << "registered when enabled";
    // The reference leads from a child back up to a component of its parent, so it has to resolve
    // to the very instance found above.
    EXPECT_EQ(platformObject->FindChild("Colliders")->Get<PlatformColliderBehaviour>()->Platform.Get(), platform);
    // This reference crosses to another branch of the template. OneWay has a BoxCollider of its
    // own, its trigger, so resolving the reference on the wrong object would also give a box, and
    // the comparison tells the two apart.
    EXPECT_EQ(o->FindChild("OneWay")->Get<PlatformTriggerController>()->_collider.Get(),
              platformObject->FindChild("Colliders")->Get<BoxCollider>());

    auto* barrel = o->FindChild("Barrel")->Get<ExplosiveBarrelBehaviour>();
    // The radius is 4 and the push force 15, so a swap of these two float fields would be seen
    // here.
    EXPECT_FLOAT_EQ(barrel->explosionRadius, 4);
    // The data lists layer names and the member holds a bit mask, so the expected mask is built
    // from the same names instead of from fixed layer numbers.
    EXPECT_EQ(barrel->affectedLayers.value, LayerMask::GetMask({"Player", "Enemy"}));
    // The JSON gives the barrel no collider reference, so a match shows that the barrel found the
    // box on its own object.
    EXPECT_EQ(barrel->collider.Get(), o->FindChild("Barrel")->Get<BoxCollider>()) << "taken at creation";
    SceneObject* saw = o->FindChild("Saw");
    EXPECT_EQ(saw->Get<SawController>()->_blood.Get(), saw->FindChild("Blood")->Get<ParticleSystem>());
    EXPECT_EQ(o->FindChild("Wall")->Get<Themeable>()->type, Themeable::Type::Wall);

    auto* worlds = o->FindChild("Worlds")->Get<WorldManager>();
    // The sizes are asserted and not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(worlds->Themes.size(), 1u);
    const ThemeObject* theme = worlds->Themes[0];
    ASSERT_EQ(theme->Backgrounds.size(), 2u);
    // Both entries must lead to their own asset. A list that repeated one background would have
    // the right size and still fail here.
    EXPECT_NE(theme->Backgrounds[0], theme->Backgrounds[1]);
    EXPECT_EQ(theme->Layer3Parallax, (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(theme->Layer2Offset, (Vec2{0.1f, 0.2f}));
    EXPECT_TRUE(theme->HidePlatformBeams);
}
