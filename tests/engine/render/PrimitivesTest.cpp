#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

using namespace engine;

namespace {

struct PrimitiveCase {
    const char* name;
    Mesh mesh;
    int vertices, indices;
    Vec3 size;
    bool closed;  // convex and closed: every normal and face points away from the centre
};

std::vector<PrimitiveCase> Cases() {
    return {
        {"box", CreateBox({1, 2, 3}), 24, 36, {1, 2, 3}, true},
        {"sphere", CreateSphere(0.5f, 24, 16), 17 * 25, (16 * 48 - 48) * 3, {1, 1, 1}, true},
        {"capsule", CreateCapsule(0.5f, 3.0f, 24, 12), 14 * 25, (13 * 48 - 48) * 3, {1, 3, 1}, true},
        {"cylinder", CreateCylinder(0.5f, 2.0f, 24), 50 + 52, 144 + 144, {1, 2, 1}, true},
        {"quad", CreateQuad({2, 1}), 4, 6, {2, 1, 0}, false},
        {"roundedBox", CreateRoundedBox({2, 1, 1}, 0.2f, 3), 6 * 64, 6 * 49 * 6, {2, 1, 1}, true},
    };
}

Vec3 Corner(const Mesh& m, size_t tri, int k) { return m.positions[m.indices[tri * 3 + size_t(k)]]; }

TEST(Primitives, CountsBoundsNormalsAndOutwardWinding) {
    for (PrimitiveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        std::string why;
        ASSERT_TRUE(m.Validate(&why)) << why;
        EXPECT_EQ(m.vertexCount(), c.vertices);
        EXPECT_EQ(m.indexCount(), c.indices);
        EXPECT_NEAR(m.bounds().size().x, c.size.x, 1e-4f);
        EXPECT_NEAR(m.bounds().size().y, c.size.y, 1e-4f);
        EXPECT_NEAR(m.bounds().size().z, c.size.z, 1e-4f);
        EXPECT_NEAR(m.bounds().center.SqrLength(), 0, 1e-8f);
        for (const Vec3& n : m.normals) ASSERT_NEAR(n.Length(), 1.0f, 1e-4f);
        int inward = 0, degenerate = 0, badNormals = 0;
        for (size_t t = 0; t < m.indices.size() / 3; ++t) {
            Vec3 a = Corner(m, t, 0), b = Corner(m, t, 1), d = Corner(m, t, 2);
            Vec3 face = Cross(b - a, d - a);
            if (face.Length() < 1e-7f) {
                ++degenerate;
                continue;
            }
            Vec3 outward = c.closed ? (a + b + d) / 3.0f : Vec3{0, 0, -1};
            if (Dot(face, outward) <= 0) ++inward;
        }
        for (int v = 0; v < m.vertexCount(); ++v) {
            Vec3 outward = c.closed ? m.positions[size_t(v)] : Vec3{0, 0, -1};
            if (Dot(m.normals[size_t(v)], outward) <= 0) ++badNormals;
        }
        EXPECT_EQ(inward, 0) << "triangles whose front faces the inside";
        EXPECT_EQ(degenerate, 0);
        EXPECT_EQ(badNormals, 0) << "normals pointing inwards";
    }
}

TEST(Primitives, UvsReadLeftToRightForAViewerInFront) {
    // A camera looks along +z with +x on its right, so the quad's right edge (+x) is u = 1 and
    // its top edge v = 0 (images are stored top row first).
    Mesh q = CreateQuad();
    for (int i = 0; i < q.vertexCount(); ++i) {
        EXPECT_EQ(q.uvs[size_t(i)].x, q.positions[size_t(i)].x > 0 ? 1.0f : 0.0f);
        EXPECT_EQ(q.uvs[size_t(i)].y, q.positions[size_t(i)].y > 0 ? 0.0f : 1.0f);
    }
}

TEST(Primitives, DegenerateParametersStillGiveValidMeshes) {
    // Too few segments are raised to the minimum; a capsule shorter than its caps becomes a
    // sphere; a rounded box with a huge radius is clamped to half its smallest side.
    for (const Mesh& m : {CreateSphere(1, 1, 1), CreateCapsule(0.5f, 0.2f, 2, 1), CreateCylinder(1, 1, 0),
                          CreateRoundedBox({1, 1, 1}, 5, 2), CreateRoundedBox({1, 1, 1}, 0, 2)}) {
        SCOPED_TRACE(m.name);
        std::string why;
        EXPECT_TRUE(m.Validate(&why)) << why;
        EXPECT_GT(m.indexCount(), 0);
        EXPECT_LE(m.bounds().extents.x, 1.0001f);
    }
    EXPECT_NEAR(CreateCapsule(0.5f, 0.2f).bounds().size().y, 1.0f, 1e-4f);
}

TEST(Primitives, SharedPrimitivesAreBuiltOnce) {
    const Mesh* a = SharedPrimitive(PrimitiveType::Capsule);
    EXPECT_EQ(a, SharedPrimitive(PrimitiveType::Capsule));
    EXPECT_NE(a, SharedPrimitive(PrimitiveType::Sphere));
    PrimitiveType parsed;
    EXPECT_TRUE(ParsePrimitiveType("roundedBox", parsed));
    EXPECT_EQ(parsed, PrimitiveType::RoundedBox);
    EXPECT_FALSE(ParsePrimitiveType("cube", parsed));
}

}  // namespace
