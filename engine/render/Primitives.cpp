/*
 * Builds indexed triangle meshes around the origin, filling a local Mesh and returning it by
 * value. The Create functions add vertices and indices through small helpers, then Finish names
 * the mesh and marks it changed. Sphere and capsule share one latitude-longitude grid, and box and
 * rounded box share one table of face axes. In a triangle a-b-c, Cross(b - a, c - a) points out of
 * the surface, and new shapes must keep to that. SharedPrimitive builds one default mesh per type
 * on demand and keeps it.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <memory>

namespace engine {
namespace {

// Below these counts a solid collapses: two segments give a flat shape, and one ring has nothing
// but the two poles.
constexpr int kMinSegments = 3;
constexpr int kMinRings = 2;

// Pushes to all four vertex arrays together, so they stay equally long and one index serves them
// all.
void AddVertex(Mesh& m, const Vec3& p, const Vec3& n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(Color::White());
}

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// A quad a-b-c-d, counter-clockwise seen from its front.
void AddQuadIndices(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

struct FaceAxes {
    Vec3 normal, u, v;  // Cross(u, v) == normal
};

// Corners taken in the order -u-v, +u-v, +u+v, -u+v face outwards only because Cross(u, v) equals
// the normal in each row. A row that breaks this turns its face inside out.
constexpr std::array<FaceAxes, 6> kBoxFaces = {{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// Rows of a latitude-longitude grid: row r at polar angle theta(r), shifted up or down by
// yShift(r) (the capsule splits the sphere at its equator).
template <class RowY, class RowShift>
void AddLatLongGrid(Mesh& m, float radius, int segments, int rows, RowY theta, RowShift yShift, float height) {
    // Indices are offset by the vertices already in the mesh, so the grid can be appended to other
    // geometry.
    uint32_t base = uint32_t(m.positions.size());
    for (int r = 0; r <= rows; ++r) {
        float t = theta(r);
        float y = std::cos(t), s = std::sin(t);
        // The last column repeats the first one's position with u = 1 instead of 0; without it the
        // texture would run backwards over the last strip.
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * kPi * float(j) / float(segments);
            Vec3 n{s * std::cos(phi), y, s * std::sin(phi)};
            Vec3 p = n * radius + Vec3{0, yShift(r), 0};
            // A positive height makes v follow y, from 0 at the top to 1 at the bottom, across
            // caps and middle alike. Height 0 takes v from the row number.
            float v = height > 0 ? 0.5f - p.y / height : float(r) / float(rows);
            AddVertex(m, p, n, {float(j) / float(segments), v});
        }
    }
    uint32_t stride = uint32_t(segments + 1);
    for (int r = 0; r < rows; ++r)
        for (int j = 0; j < segments; ++j) {
            uint32_t a = base + uint32_t(r) * stride + uint32_t(j), b = a + stride, c = b + 1, d = a + 1;
            // At a pole a whole row shares one point, so one triangle of each cell has no area and
            // is left out. A sphere with 24 segments and 16 rings keeps 24 * 16 * 2 - 48 = 720
            // triangles.
            bool topPole = r == 0 && std::sin(theta(0)) < kEpsilon;
            bool bottomPole = r == rows - 1 && std::sin(theta(rows)) < kEpsilon;
            if (!topPole) AddTriangle(m, a, d, c);
            if (!bottomPole) AddTriangle(m, a, c, b);
        }
}

// Comes after the last vertex and index, so that the change mark covers the finished geometry.
void Finish(Mesh& m, std::string_view name) {
    m.name = std::string(name);
    m.MarkChanged();
}

// Grid coordinates along one axis of a rounded box face: the flat middle plus `segments`
// steps over each rounded edge, spaced so the edge arc gets equal angles.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
    // With half 0.5, radius 0.1 and 3 segments, inner is 0.4 and the positive side gets 0.4,
    // 0.427, 0.458 and 0.5, from the tangents of 0, 15, 30 and 45 degrees. The negative side
    // mirrors it, which makes 8 values in rising order.
    std::vector<float> c;
    float inner = half - radius;
    for (int k = segments; k >= 0; --k)
        c.push_back(-inner - radius * std::tan(kPi * 0.25f * float(k) / float(segments)));
    for (int k = 0; k <= segments; ++k)
        c.push_back(inner + radius * std::tan(kPi * 0.25f * float(k) / float(segments)));
    if (inner <= kEpsilon) c.erase(c.begin() + segments);  // the two middle points coincide
    return c;
}

}  // namespace

std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "box";
        case PrimitiveType::Sphere:
            return "sphere";
        case PrimitiveType::Capsule:
            return "capsule";
        case PrimitiveType::Cylinder:
            return "cylinder";
        case PrimitiveType::Quad:
            return "quad";
        case PrimitiveType::RoundedBox:
            return "roundedBox";
    }
    // Reached only by a value outside the enumerators.
    return "box";
}

bool ParsePrimitiveType(std::string_view name, PrimitiveType& out) {
    // Compares with PrimitiveName, so the spellings live in one place. The match is exact, and
    // `out` keeps its value when nothing fits. A new type must join this list too.
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                            PrimitiveType::Quad, PrimitiveType::RoundedBox})
        if (PrimitiveName(t) == name) {
            out = t;
            return true;
        }
    return false;
}

Mesh CreateBox(const Vec3& size) {
    Mesh m;
    Vec3 h = size * 0.5f;
    for (const FaceAxes& f : kBoxFaces) {
        // Faces don't share corners, because each needs its own normal and uvs: 24 vertices for 8
        // corners.
        uint32_t base = uint32_t(m.positions.size());
        Vec3 c = Scale(f.normal, h), u = Scale(f.u, h), v = Scale(f.v, h);
        // Seen from outside, u points to the viewer's left (the camera looks along +z with +x
        // on its right), so texture u runs against it.
        AddVertex(m, c - u - v, f.normal, {1, 1});
        AddVertex(m, c + u - v, f.normal, {0, 1});
        AddVertex(m, c + u + v, f.normal, {0, 0});
        AddVertex(m, c - u + v, f.normal, {1, 0});
        AddQuadIndices(m, base, base + 1, base + 2, base + 3);
    }
    Finish(m, "box");
    return m;
}

Mesh CreateSphere(float radius, int segments, int rings) {
    Mesh m;
    segments = std::max(segments, kMinSegments);
    rings = std::max(rings, kMinRings);
    AddLatLongGrid(
        m, radius, segments, rings, [&](int r) { return kPi * float(r) / float(rings); }, [](int) { return 0.0f; }, 0);
    Finish(m, "sphere");
    return m;
}

Mesh CreateCapsule(float radius, float height, int segments, int rings) {
    Mesh m;
    segments = std::max(segments, kMinSegments);
    // An odd count is rounded up, 11 to 12, because the split needs a row exactly on the equator.
    rings = std::max(rings + (rings & 1), kMinRings);
    height = std::max(height, 2.0f * radius);
    int half = rings / 2;
    // At the smallest height, 2 * radius, the shift is 0 and the shape is a sphere.
    float shift = height * 0.5f - radius;
    // rows 0..half are the top cap (equator last), half+1..rings+1 the bottom cap (equator first):
    // the duplicated equator row makes the cylindrical middle.
    auto theta = [&](int r) { return kPi * float(r <= half ? r : r - 1) / float(rings); };
    auto yShift = [&](int r) { return r <= half ? shift : -shift; };
    // One row more than rings, as the equator is there twice: 12 rings give 14 rows of vertices
    // and 13 bands of cells.
    AddLatLongGrid(m, radius, segments, rings + 1, theta, yShift, height);
    Finish(m, "capsule");
    return m;
}

Mesh CreateCylinder(float radius, float height, int segments) {
    Mesh m;
    segments = std::max(segments, kMinSegments);
    float hy = height * 0.5f;
    // Side vertices go in pairs, top at index 2j and bottom at 2j + 1, with one extra column for
    // the texture seam.
    for (int j = 0; j <= segments; ++j) {
        float phi = 2.0f * kPi * float(j) / float(segments);
        Vec3 n{std::cos(phi), 0, std::sin(phi)};
        float u = float(j) / float(segments);
        AddVertex(m, n * radius + Vec3{0, hy, 0}, n, {u, 0});
        AddVertex(m, n * radius - Vec3{0, hy, 0}, n, {u, 1});
    }
    for (int j = 0; j < segments; ++j) {
        uint32_t top = uint32_t(j) * 2, bottom = top + 1;
        AddQuadIndices(m, top, top + 2, top + 3, bottom);
    }
    // The caps repeat the rim vertices, since their normals point along y while those of the side
    // point outwards.
    for (float side : {1.0f, -1.0f}) {
        Vec3 n{0, side, 0};
        uint32_t centre = uint32_t(m.positions.size());
        AddVertex(m, n * hy, n, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * kPi * float(j) / float(segments);
            Vec3 dir{std::cos(phi), 0, std::sin(phi)};
            AddVertex(m, dir * radius + n * hy, n, {0.5f + dir.x * 0.5f, 0.5f - dir.z * 0.5f});
        }
        for (int j = 0; j < segments; ++j) {
            uint32_t a = centre + 1 + uint32_t(j);
            // The order a + 1, a faces +y and the order a, a + 1 faces -y, so the two caps need
            // opposite windings.
            if (side > 0)
                AddTriangle(m, centre, a + 1, a);
            else
                AddTriangle(m, centre, a, a + 1);
        }
    }
    Finish(m, "cylinder");
    return m;
}

Mesh CreateQuad(Vec2 size) {
    Mesh m;
    Vec3 n{0, 0, -1};
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // This corner order faces -z like n, and u grows with x, which is to the right of a camera
    // looking along +z.
    AddVertex(m, {hx, -hy, 0}, n, {1, 1});
    AddVertex(m, {-hx, -hy, 0}, n, {0, 1});
    AddVertex(m, {-hx, hy, 0}, n, {0, 0});
    AddVertex(m, {hx, hy, 0}, n, {1, 0});
    AddQuadIndices(m, 0, 1, 2, 3);
    Finish(m, "quad");
    return m;
}

Mesh CreateRoundedBox(const Vec3& size, float radius, int segments) {
    Vec3 h = size * 0.5f;
    radius = Clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    // Without a radius, p - core below would be zero and give no direction for a normal, so the
    // plain box is used under this name.
    if (radius <= kEpsilon) {
        Mesh box = CreateBox(size);
        box.name = "roundedBox";
        return box;
    }
    Mesh m;
    segments = std::max(segments, 1);
    Vec3 inner = h - Vec3::One() * radius;
    for (const FaceAxes& f : kBoxFaces) {
        // A face axis has a single non-zero component, so the dot product picks the matching half
        // size, and fabs removes the sign.
        auto axisHalf = [&](const Vec3& axis) { return std::fabs(Dot(axis, h)); };
        std::vector<float> cu = RoundedAxis(axisHalf(f.u), radius, segments);
        std::vector<float> cv = RoundedAxis(axisHalf(f.v), radius, segments);
        uint32_t base = uint32_t(m.positions.size());
        for (size_t iv = 0; iv < cv.size(); ++iv)
            for (size_t iu = 0; iu < cu.size(); ++iu) {
                // A point on the sharp box is clamped to the inner box and pushed out from there
                // by radius, so flat areas stay in place while edges and corners round off. With
                // half sizes 0.5 and radius 0.1, the corner (0.5, 0.5, 0.5) has its core at 0.4
                // and lands at about 0.458 on each axis.
                Vec3 p = f.normal * axisHalf(f.normal) + f.u * cu[iu] + f.v * cv[iv];
                Vec3 core = Min(Max(p, -inner), inner);
                Vec3 n = (p - core).Normalized();
                if (n.SqrLength() < kEpsilon) n = f.normal;
                float u = float(iu) / float(cu.size() - 1), v = float(iv) / float(cv.size() - 1);
                // Both are flipped to match CreateBox, where the corner -u-v has uv {1, 1}.
                AddVertex(m, core + n * radius, n, {1.0f - u, 1.0f - v});
            }
        uint32_t stride = uint32_t(cu.size());
        for (uint32_t iv = 0; iv + 1 < cv.size(); ++iv)
            for (uint32_t iu = 0; iu + 1 < cu.size(); ++iu) {
                uint32_t a = base + iv * stride + iu;
                AddQuadIndices(m, a, a + 1, a + 1 + stride, a + stride);
            }
    }
    Finish(m, "roundedBox");
    return m;
}

const Mesh* SharedPrimitive(PrimitiveType type) {
    // The slot owns its mesh, so later calls return the same pointer. The index is the enum value:
    // a seventh type needs a larger array and a case below.
    static std::array<std::unique_ptr<Mesh>, 6> cache;
    auto& slot = cache[size_t(type)];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Box:
                slot = std::make_unique<Mesh>(CreateBox());
                break;
            case PrimitiveType::Sphere:
                slot = std::make_unique<Mesh>(CreateSphere());
                break;
            case PrimitiveType::Capsule:
                slot = std::make_unique<Mesh>(CreateCapsule());
                break;
            case PrimitiveType::Cylinder:
                slot = std::make_unique<Mesh>(CreateCylinder());
                break;
            case PrimitiveType::Quad:
                slot = std::make_unique<Mesh>(CreateQuad());
                break;
            case PrimitiveType::RoundedBox:
                slot = std::make_unique<Mesh>(CreateRoundedBox());
                break;
        }
    }
    return slot.get();
}

}  // namespace engine
