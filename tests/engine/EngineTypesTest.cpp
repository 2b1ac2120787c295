// The engine's components as data writes them: one template using each module's types, each
// value read back from the object. --check-data only sees that a name is registered and its
// value decodes; a registration that binds a name to the wrong member, or a property whose
// setter does not take the value, shows only here.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraFraming.h"
#include "engine/data/DataError.h"
#include "engine/data/DataStartup.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/data/DataTestSupport.h"

using namespace engine;

// One template carries a component from each area of the engine, with a child for the UI ones, so
// a single Instantiate runs every registration used here. The checks then go through the C++
// members and getters, never back through the data layer.
TEST(EngineTypesTest, EveryModulesComponentsLoadFromATemplate) {
    Engine engine;
    RegisterEngineDataTypes();
    datatest::TempDataRoot root;
    // The shipped data is copied first because the template refers to assets this test does not
    // write, such as the Gun controller and the Box mesh. Everything.json and Red.json are then
    // added, and both must be on disk before InitData is given the root.
    root.CopyFrom(KB_SOURCE_DATA_DIR);
    root.Write("templates/Everything.json", R"({
        "name": "Everything",
        "components": [
            {"type": "RigidBody", "mass": 2.5, "useGravity": false, "constraints": 60},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "direction": "Y", "isTrigger": true},
            {"type": "Camera", "fieldOfView": 45, "backgroundColor": "#336699"},
            {"type": "CameraFraming", "cameraDistance": 20, "screenX": 0.4},
            {"type": "AudioSource", "clip": {"clip": "click"}, "volume": 0.5},
            {"type": "Animator", "controller": {"controller": "animations/Gun"}, "updateMode": "UnscaledTime"},
            {"type": "MeshRenderer", "mesh": {"mesh": "primitives/Box"}, "material": {"material": "materials/Red"},
             "castShadows": false},
            {"type": "Light", "intensity": 1.5},
            {"type": "ParticleSystem", "main": {"duration": 0.5, "loop": false, "startSize": {"min": 0.1, "max": 0.2}},
             "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": 20, "maxCount": 30}]}}
        ],
        "children": [{
            "name": "Button",
            "components": [
                {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [0, 200]},
                {"type": "Image", "sprite": {"sprite": "sprites/ui/button.svg"}, "imageType": "Sliced", "color": [1, 0, 0]},
                {"type": "Button", "targetGraphic": {"ref": "Button", "component": "Image"}},
                {"type": "Text", "text": "Continue", "alignment": "MiddleCenter", "fontSize": 60}
            ]
        }]
    })");
    root.Write("materials/Red.json", R"({"type": "Material", "shader": "Lit", "properties": {"_Color": [1, 0, 0]}})");
    std::vector<DataError> errors;
    ASSERT_TRUE(InitData(root.path(), &errors));
    // Problems found by InitData go into the vector above. This collector must exist before Load
    // and Instantiate run, so that what they report can be read from it afterwards.
    DataErrorCollector collector;
    SceneObject* o = Templates::Load("templates/Everything").Instantiate();
    ASSERT_NE(o, nullptr);
    // ADD_FAILURE does not stop the test, so one run prints every collected error and still
    // compares the values below.
    for (const DataError& e : collector.errors()) ADD_FAILURE() << e.ToString();

    auto* body = o->Get<RigidBody>();
    EXPECT_FLOAT_EQ(body->mass(), 2.5f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->constraints(), 60u);
    auto* capsule = o->Get<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_FLOAT_EQ(o->Get<Camera>()->fieldOfView, 45);
    EXPECT_FLOAT_EQ(o->Get<CameraFraming>()->screenX, 0.4f);
    // For an asset reference it is enough that the pointer is set: the name in the data was
    // resolved to a loaded object.
    EXPECT_NE(o->Get<AudioSource>()->clip, nullptr);
    EXPECT_FLOAT_EQ(o->Get<AudioSource>()->volume(), 0.5f);
    EXPECT_EQ(o->Get<Animator>()->updateMode, Animator::UpdateMode::UnscaledTime);
    EXPECT_NE(o->Get<Animator>()->controller, nullptr);

    auto* mesh = o->Get<MeshRenderer>();
    EXPECT_NE(mesh->mesh, nullptr);
    // Red is the material file written above, so this also covers a reference from a template to a
    // file next to the shipped data.
    ASSERT_NE(mesh->sharedMaterial(), nullptr);
    EXPECT_FALSE(mesh->castShadows);
    EXPECT_FLOAT_EQ(o->Get<Light>()->intensity, 1.5f);
    auto* particles = o->Get<ParticleSystem>();
    EXPECT_FALSE(particles->main.loop);
    // startSize is an object inside main, which is itself an object inside the component, so this
    // value has to pass through two nested levels.
    EXPECT_FLOAT_EQ(particles->main.startSize.max, 0.2f);
    // The size must be asserted before bursts[0] is read, since indexing an empty list is
    // undefined.
    ASSERT_EQ(particles->emission.bursts.size(), 1u);
    EXPECT_EQ(particles->emission.bursts[0].maxCount, 30);

    SceneObject* button = o->FindChild("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Get<UIRect>()->anchorMax, (Vec2{1, 0}));
    // The data says "Image" and "imageType" where C++ says UIImage and type. In a component's JSON
    // the key "type" is already taken by the component's own name, so the member needs another
    // one.
    EXPECT_EQ(button->Get<UIImage>()->type, UIImage::Type::Sliced);
    EXPECT_NE(button->Get<UIImage>()->sprite, nullptr);
    // The reference names an object and a component on it. Comparing pointers proves that it found
    // the Image of this very instance and not merely some image.
    EXPECT_EQ(button->Get<Button>()->targetGraphic.Get(), button->Get<UIImage>());
    EXPECT_EQ(button->Get<Text>()->text, "Continue");
    EXPECT_EQ(button->Get<Text>()->alignment, UIAlignment::MiddleCenter);
}
