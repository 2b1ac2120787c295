/*
 * Covers meshes assembled from posed, coloured parts, whether through MeshBuilder or from JSON.
 * ParseMeshJson and ValidateMeshJson append faults to a vector, which the tests match by JSON path
 * and text. LoadMeshAsset reports to the log instead and falls back to a common placeholder mesh,
 * so its tests use LogCapture and compare pointers. The last test checks the character mesh and
 * its head shapes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/CharacterMesh.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using kbtest::LogCapture;
using nlohmann::json;

namespace {

// The stream is a temporary that is destroyed at the end of its statement, so the text is flushed
// and the file closed before the path is returned. An existing file of that name is overwritten.
std::string WriteTemp(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(MeshBuilder, PlacesTintsAndMorphsParts) {
    MeshBuilder b({"Grow"});
    Mesh box = CreateBox();
    MeshPartPose pose{{0, 2, 0}, Quat::Identity(), {2, 1, 1}};
    MeshPartPose grown = pose;
    grown.scale = {4, 1, 1};
    // The list holds one target pose for each blend shape named in the constructor, here just
    // Grow.
    b.AddPart(box, pose, Color{1, 0, 0, 1}, {grown});
    b.AddPart(box, MeshPartPose{}, Color::White());  // does not move with the shape
    Mesh m = b.Build("two");
    ASSERT_TRUE(m.Validate());
    EXPECT_EQ(m.vertexCount(), 48);
    // The default box reaches 0.5 from its centre. Scaled by 2 in x it ends at 1, and raised by 2
    // in y it ends at 2.5; the second, unmoved box stays inside both limits.
    EXPECT_NEAR(m.bounds().max().x, 1.0f, 1e-5f);
    EXPECT_NEAR(m.bounds().max().y, 2.5f, 1e-5f);
    EXPECT_EQ(m.colors[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(m.colors[24], Color::White());
    // Non-uniform scale keeps the box's normals on its axes.
    for (int i = 0; i < 24; ++i)
        EXPECT_NEAR(
            std::fabs(m.normals[size_t(i)].x) + std::fabs(m.normals[size_t(i)].y) + std::fabs(m.normals[size_t(i)].z),
            1.0f, 1e-5f);
    const BlendShape& s = m.blendShapes[0];
    // Grow takes the x scale from 2 to 4, so each x doubles and its offset equals its base value:
    // a vertex at 1 goes to 2.
    for (int i = 0; i < 24; ++i) EXPECT_NEAR(s.deltaPositions[size_t(i)].x, m.positions[size_t(i)].x, 1e-5f);
    // Vertices 24 to 47 belong to the second part. It was given no shape pose, so its offsets must
    // be exactly zero, not just small.
    for (int i = 24; i < 48; ++i) EXPECT_EQ(s.deltaPositions[size_t(i)], Vec3{});
}

TEST(MeshAsset, ParsesPartsAndBlendShapes) {
    json j = json::parse(R"({"type": "Mesh", "blendShapes": ["Big"],
        "parts": [{"primitive": "capsule", "radius": 0.25, "height": 1, "position": [0, 0.5, 0], "color": [0, 0, 1]},
                  {"primitive": "sphere", "radius": 0.5, "segments": 8, "rings": 4, "position": [0, 1.5, 0],
                   "shapes": {"Big": {"scale": [2, 2, 2]}}}]})");
    Mesh m;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseMeshJson(j, "body.json", m, errors)) << errors.front();
    ASSERT_TRUE(m.Validate());
    EXPECT_EQ(m.blendShapeCount(), 1);
    EXPECT_EQ(m.FindBlendShape("Big"), 0);
    // The capsule is 1 high and centred at 0.5, so it spans 0 to 1. The sphere sits at 1.5 with
    // radius 0.5 and spans 1 to 2.
    EXPECT_NEAR(m.bounds().min().y, 0, 1e-5f);
    EXPECT_NEAR(m.bounds().max().y, 2, 1e-5f);
    EXPECT_EQ(m.colors.front(), (Color{0, 0, 1, 1}));
    // The sphere's top vertex (radius 0.5 above its centre) moves 0.5 further at full weight.
    float maxDelta = 0;
    for (const Vec3& d : m.blendShapes[0].deltaPositions) maxDelta = std::max(maxDelta, d.y);
    // Big gives only a scale, so the part's own position has to carry over. If it fell back to the
    // origin, the top would land at 1 instead of 2.5 and the offset would be negative.
    EXPECT_NEAR(maxDelta, 0.5f, 1e-5f);
}

TEST(MeshAsset, ReportsEachProblemWithItsPath) {
    // One malformed document and a piece of the first error it must produce. The JSON syntax is
    // valid in each case, so the fault is found by validation and not by json::parse.
    struct Case {
        const char* json;
        const char* expected;  // part of the error line
    };
    const Case cases[] = {
        {R"([1, 2])", "m.json: expected an object"},
        {R"({"parts": []})", "/parts: expected a non-empty list"},
        {R"({"parts": [{"primitive": "cube"}]})", "/parts/0/primitive: expected one of box, sphere"},
        {R"({"parts": [{}]})", "/parts/0/primitive: missing"},
        {R"({"parts": [{"primitive": "box", "size": [1, 2]}]})",
         "/parts/0/size: expected a list of 3 numbers, found [1,2]"},
        {R"({"parts": [{"primitive": "sphere", "radius": "big"}]})",
         "/parts/0/radius: expected a number, found \"big\""},
        {R"({"parts": [{"primitive": "sphere", "radius": -1}]})", "/parts/0/radius: expected a positive number"},
        {R"({"parts": [{"primitive": "box", "radius": 1}]})", "/parts/0/radius: not a parameter of box"},
        {R"({"parts": [{"primitive": "box", "raduis": 1}]})", "/parts/0/raduis: unknown member"},
        {R"({"parts": [{"primitive": "box", "color": [2, 0, 0]}]})",
         "/parts/0/color: expected colour components in 0..1"},
        {R"({"parts": [{"primitive": "sphere", "segments": 1000}]})",
         "/parts/0/segments: expected a whole number from 3"},
        {R"({"parts": [{"primitive": "box", "shapes": {"Nope": {}}}]})", "/parts/0/shapes/Nope: no blend shape"},
        {R"({"type": "Material", "parts": [{"primitive": "box"}]})", "/type: expected \"Mesh\""},
        {R"({"blendShapes": ["A", "A"], "parts": [{"primitive": "box"}]})", "/blendShapes/1: duplicate name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        EXPECT_FALSE(ValidateMeshJson(json::parse(c.json), "m.json", errors));
        // Calling front() on an empty vector is undefined, so the test must stop here if nothing
        // was reported.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
    // Every problem is listed, not only the first.
    std::vector<std::string> errors;
    // Each part has one fault: a size that is a number instead of a list, and an unknown
    // primitive. Two errors mean that checking goes on after a bad part.
    ValidateMeshJson(json::parse(R"({"parts": [{"primitive": "box", "size": 1}, {"primitive": "tube"}]})"), "m",
                     errors);
    EXPECT_EQ(errors.size(), 2u);
}

TEST(MeshAsset, MissingOrBrokenFilesGiveOneErrorLineAndThePlaceholder) {
    LogCapture log;
    std::string missing = ::testing::TempDir() + "/no_such_mesh.json";
    // The text breaks off inside the list, so this file fails while being parsed, before any mesh
    // rule is applied.
    std::string broken = WriteTemp("broken_mesh.json", "{\"parts\": [");
    std::string bad =
        WriteTemp("bad_mesh.json", R"({"parts": [{"primitive": "cube"}, {"primitive": "box", "size": 2}]})");
    for (const std::string& path : {missing, broken, bad}) {
        SCOPED_TRACE(path);
        log.Clear();
        const Mesh* m = LoadMeshAsset(path);
        EXPECT_EQ(m, PlaceholderMesh());
        // The third file has two faults, yet the log must still gain a single line for it.
        // Clearing the log for each path keeps this count separate.
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.errors()[0].rfind(path, 0), 0u) << log.errors()[0];
        // The second load must give the same placeholder without logging again, so a failure has
        // to be remembered for its path.
        EXPECT_EQ(LoadMeshAsset(path), PlaceholderMesh());
        EXPECT_EQ(log.errors().size(), 1u) << "reported once, not at every use";
    }
    EXPECT_TRUE(PlaceholderMesh()->placeholder);
    EXPECT_EQ(PlaceholderMesh()->colors[0], Color::Magenta());
}

TEST(MeshAsset, GoodFileIsLoadedOnce) {
    LogCapture log;
    std::string path = WriteTemp("crate_mesh.json", R"({"parts": [{"primitive": "roundedBox", "size": [1, 1, 1]}]})");
    const Mesh* m = LoadMeshAsset(path);
    // Ruled out first because two failed loads would also return equal pointers and satisfy the
    // next check.
    ASSERT_NE(m, PlaceholderMesh());
    EXPECT_EQ(m, LoadMeshAsset(path));
    EXPECT_TRUE(log.errors().empty());
}

TEST(CharacterMesh, HasTheTwoHeadShapes) {
    const Mesh* m = SharedCharacterMesh();
    std::string why;
    ASSERT_TRUE(m->Validate(&why)) << why;
    ASSERT_EQ(m->blendShapeCount(), 2);
    // The constants must equal the positions of the shapes in the mesh. Reordering the shapes
    // without changing the constants fails here.
    EXPECT_EQ(m->FindBlendShape("RoundHead"), kBlendShapeRoundHead);
    EXPECT_EQ(m->FindBlendShape("Female"), kBlendShapeFemale);
    EXPECT_NEAR(m->bounds().min().y, 0, 1e-3f) << "feet at the origin";
    EXPECT_GT(m->bounds().max().y, 1.6f);
    // Only the head moves: nothing below the neck has an offset.
    for (const BlendShape& s : m->blendShapes) {
        for (int v = 0; v < m->vertexCount(); ++v) {
            // Picks vertices by their unmorphed height. The offsets are compared exactly, so a
            // tiny rounding residue on the body would fail as well.
            if (m->positions[size_t(v)].y < 1.0f) {
                ASSERT_EQ(s.deltaPositions[size_t(v)], Vec3{}) << s.name;
            }
        }
    }
}

}  // namespace
