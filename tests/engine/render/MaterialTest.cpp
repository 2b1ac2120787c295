/*
 * Exercises materials, their sharing between renderers, their JSON form and the loading of image
 * files. The fixture tests give several box renderers one Material and check that writes through
 * material() or an animated channel reach a private copy, while drawnMaterial() tells which
 * material is in use. The other tests create no Engine: they call Material, ParseMaterialJson and
 * the image functions directly and collect faults from an error list or a captured log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/ImageFile.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Engine.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class MaterialInstancing : public ::testing::Test {
protected:
    // CreateObject takes no engine argument, so the fixture's Engine must already exist. The
    // renderer is handed the address of shared, which lets tests compare pointers to see whether
    // it still draws the common material.
    MeshRenderer* Add(const char* name) {
        return CreateObject(name)->AddComponent<MeshRenderer>(SharedPrimitive(PrimitiveType::Box), &shared);
    }
    Engine engine;
    Material shared{"Lit", "crate"};
};

TEST_F(MaterialInstancing, ChangingOneRenderersInstanceLeavesTheSharedOne) {
    // Set before the first material() call, because the instance is copied at that moment. No
    // later line writes green to the instance, so finding it there proves the copy.
    shared.SetColor(Color{0, 1, 0, 1});
    MeshRenderer* a = Add("a");
    MeshRenderer* b = Add("b");
    a->material().SetColor("_Tint", Color{1, 0, 0, 1});
    a->material().SetVector("_Offset", {0.5f, 0, 0, 0});
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_NE(a->drawnMaterial(), &shared);
    EXPECT_EQ(a->drawnMaterial()->color(), (Color{0, 1, 0, 1})) << "the instance starts as a copy";
    EXPECT_FALSE(shared.HasProperty("_Tint"));
    EXPECT_FALSE(shared.HasProperty("_Offset"));
    EXPECT_EQ(b->drawnMaterial(), &shared);
    EXPECT_EQ(&a->material(), &a->material()) << "made once";

    Material other{"Unlit"};
    a->SetSharedMaterial(&other);
    EXPECT_FALSE(a->hasOwnMaterial()) << "a new asset replaces the instance";
    EXPECT_EQ(a->drawnMaterial(), &other);
}

TEST_F(MaterialInstancing, AnimatedChannelsWriteTheInstance) {
    shared.SetColor(Color{0.2f, 0.4f, 0.6f, 1});
    MeshRenderer* r = Add("r");
    float v = 0;
    // No instance exists yet, so this read falls through to the shared material and returns its
    // green, 0.4.
    EXPECT_TRUE(r->GetAnimatedFloat("material._Color.g", v));
    EXPECT_FLOAT_EQ(v, 0.4f);
    EXPECT_TRUE(r->SetAnimatedFloat("material._Color.a", 0.25f));
    EXPECT_TRUE(r->SetAnimatedFloat("material._Glow", 3));
    // Only alpha was animated. Red, green and blue must come over from the shared colour, so
    // writing one channel has to keep the other three.
    EXPECT_EQ(r->material().GetColor("_Color"), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_FLOAT_EQ(r->material().GetFloat("_Glow"), 3);
    EXPECT_EQ(shared.color().a, 1.0f);
    EXPECT_FALSE(r->SetAnimatedFloat("alpha", 1)) << "not a renderer property";
    EXPECT_FALSE(r->GetAnimatedFloat("material._Missing.x", v));
}

TEST_F(MaterialInstancing, EnabledRenderersAreRegisteredWithTheRenderer) {
    MeshRenderer* r = Add("r");
    Renderer& renderer = Engine::Get().System<Renderer>();
    // Looks the list up again at each call and compares pointers only, so it reflects the
    // registration at that moment.
    auto registered = [&] {
        const auto& all = renderer.renderComponents();
        return std::find(all.begin(), all.end(), r) != all.end();
    };
    EXPECT_TRUE(registered());
    r->sceneObject()->SetActive(false);
    EXPECT_FALSE(registered());
    r->sceneObject()->SetActive(true);
    EXPECT_TRUE(registered());
    Destroy(r->sceneObject());
    // Destroy takes effect at the end of a frame, so one has to run. After it r points to a
    // destroyed component, which is why the check below asks for an empty list instead of calling
    // registered().
    engine.RunFrame();
    EXPECT_TRUE(renderer.renderComponents().empty());
}

TEST(Material, PropertiesKeepTheirKind) {
    Material m("Particle");
    EXPECT_EQ(m.shaderInfo().pass, RenderPass::Transparent);
    m.SetFloat("_Size", 2);
    m.SetColor("_Color", Color{1, 0, 0, 0.5f});
    Image img(1, 1);
    m.SetTexture("_MainTex", &img);
    EXPECT_EQ(m.GetFloat("_Size"), 2);
    // The second argument is the fallback. A property stored as another kind counts as absent, so
    // the float 2 is not turned into a colour.
    EXPECT_EQ(m.GetColor("_Size", Color::Black()), Color::Black()) << "a float is not a colour";
    EXPECT_EQ(m.GetTexture("_MainTex"), &img);
    EXPECT_EQ(m.GetTexture("_Color"), nullptr);
    EXPECT_EQ(m.GetVector("_InitialOffset", {9, 9, 9, 9}), (Vec4{9, 9, 9, 9}));
    m.SetShader("Glass");
    // Setting an unknown shader name is accepted here; the known flag is what tells a caller that
    // no such shader is registered.
    EXPECT_FALSE(m.shaderInfo().known);
    EXPECT_TRUE(FindShader("BackgroundLayer").known);
    EXPECT_EQ(FindShader("BackgroundLayer").pass, RenderPass::Background);
    EXPECT_EQ(FindShader("ParticleAdditive").pass, RenderPass::Additive);
    EXPECT_TRUE(FindShader("Lit").lit);
}

TEST(MaterialAsset, ParsesPropertiesAndReportsBadOnes) {
    std::vector<std::string> errors;
    Material m;
    Image tex(2, 2);
    // Replaces file loading: only bg.png yields an image, so the texture check below can compare
    // against the address of tex.
    auto resolve = [&](const std::string& path) { return path == "bg.png" ? &tex : nullptr; };
    nlohmann::json j = nlohmann::json::parse(R"({"type": "Material", "shader": "BackgroundLayer",
        "properties": {"_Tint": [1, 0.5, 0], "_Offset": [0.1, 0.2, 0, 0], "_Speed": 3, "_MainTex": "bg.png"}})");
    ASSERT_TRUE(ParseMaterialJson(j, "layer.json", m, errors, ".", resolve)) << errors.front();
    EXPECT_EQ(m.shader(), "BackgroundLayer");
    // The JSON lists three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(m.GetColor("_Tint"), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(m.GetVector("_Offset"), (Vec4{0.1f, 0.2f, 0, 0}));
    EXPECT_EQ(m.GetFloat("_Speed"), 3);
    EXPECT_EQ(m.GetTexture("_MainTex"), &tex);

    errors.clear();
    nlohmann::json bad = nlohmann::json::parse(R"({"shader": "Glass", "properties": {"_Color": [1, 2]}, "colour": 1})");
    EXPECT_FALSE(ParseMaterialJson(bad, "glass.json", m, errors));
    // The document holds three faults: a stray member, an unknown shader and a two-number colour.
    // The exact count also guards the indexing below, which relies on the order in which they are
    // reported.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("glass.json: /colour: unknown member"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("/shader: unknown shader \"Glass\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("/properties/_Color: expected a number, a list of 3 or 4"), std::string::npos)
        << errors[2];
}

TEST(ImageFile, MissingTextureIsReportedOnceAndShownAsMagenta) {
    kbtest::LogCapture log;
    // Bound by reference before loading, so lines logged later appear in it.
    const std::vector<std::string>& errors = log.errors();
    std::string path = ::testing::TempDir() + "/no_such_texture.png";
    const Image* a = LoadImageAsset(path);
    const Image* b = LoadImageAsset(path);
    EXPECT_EQ(a, PlaceholderImage());
    EXPECT_EQ(b, a);
    ASSERT_EQ(errors.size(), 1u);
    // A reverse search limited to position 0 can only match at the start, so this means the line
    // begins with the path.
    EXPECT_EQ(errors[0].rfind(path, 0), 0u) << errors[0];
    const uint8_t* p = a->Pixel(0, 0);
    EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{255, 0, 255, 255}));
}

TEST(ImageFile, PngRoundTrip) {
    Image img(3, 2);
    for (int i = 0; i < 6; ++i) {
        // Pixel i lies in column i % 3 and row i / 3. For i = 5 that is (2, 1) with red 200, green
        // 55 and alpha 128, so swapped rows or channels would show up in the comparison.
        uint8_t* p = img.Pixel(i % 3, i / 3);
        p[0] = uint8_t(40 * i);
        p[1] = uint8_t(255 - 40 * i);
        p[2] = 7;
        p[3] = uint8_t(i == 5 ? 128 : 255);
    }
    std::string path = ::testing::TempDir() + "/roundtrip.png";
    ASSERT_TRUE(SavePng(path, img));
    Image back;
    ASSERT_TRUE(LoadImageFile(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, img.rgba);
}

}  // namespace
