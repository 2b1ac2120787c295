/*
 * Keeps a mesh's identity, version and bounds consistent as it is copied, edited and destroyed, so
 * that GPU copies can be matched to it. A copy is a new mesh with its own id, while assignment
 * keeps the target's id and raises its version. Destroying an uploaded mesh queues its id until
 * TakeReleasedIds collects it. Code that edits the arrays directly must call MarkChanged
 * afterwards.
 */
#include "engine/render/Mesh.h"

namespace engine {
namespace {

uint64_t NextMeshId() {
    static uint64_t next = 1;
    return next++;
}

// Never destroyed: meshes held by other statics may be destroyed after it at exit.
std::vector<uint64_t>& ReleasedIds() {
    static auto* ids = new std::vector<uint64_t>();
    return *ids;
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::~Mesh() {
    if (uploaded_) ReleasedIds().push_back(id_);
}

// version_ and uploaded_ are left to their defaults: the copy has not been uploaded, even if the
// source has. Declaring the copy operations also means Mesh has no implicit move, so std::move on
// one copies.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      positions(o.positions),
      normals(o.normals),
      uvs(o.uvs),
      colors(o.colors),
      indices(o.indices),
      blendShapes(o.blendShapes),
      placeholder(o.placeholder),
      bounds_(o.bounds_),
      id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    positions = o.positions;
    normals = o.normals;
    uvs = o.uvs;
    colors = o.colors;
    indices = o.indices;
    blendShapes = o.blendShapes;
    placeholder = o.placeholder;
    // Recomputes the bounds from the new positions and raises the version. id_ and uploaded_ stay,
    // since they belong to this object and not to the data copied in.
    MarkChanged();
    return *this;
}

int Mesh::FindBlendShape(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return int(i);
    return -1;
}

void Mesh::MarkChanged() {
    if (positions.empty()) {
        bounds_ = Bounds();
    } else {
        // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give 2..5,
        // not 0..5.
        Vec3 lo = positions[0], hi = positions[0];
        for (const Vec3& p : positions) {
            lo = Min(lo, p);
            hi = Max(hi, p);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    ++version_;
}

void Mesh::FillMissingAttributes() {
    size_t n = positions.size();
    // An array of the wrong length is replaced as a whole, so a partly filled one loses its
    // values. Blend shape arrays are not touched.
    if (normals.size() != n) normals.assign(n, Vec3::Up());
    if (uvs.size() != n) uvs.assign(n, Vec2{});
    if (colors.size() != n) colors.assign(n, Color::White());
}

// Only checks and changes nothing, stopping at the first problem. Arrays that may be short need
// FillMissingAttributes beforehand.
bool Mesh::Validate(std::string* why) const {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n || colors.size() != n) return fail("vertex arrays differ in length");
    if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
    for (uint32_t i : indices)
        if (i >= n) return fail("index " + std::to_string(i) + " past the " + std::to_string(n) + " vertices");
    for (const BlendShape& s : blendShapes)
        if (s.deltaPositions.size() != n || s.deltaNormals.size() != n)
            return fail("blend shape '" + s.name + "' does not cover every vertex");
    return true;
}

void Mesh::TakeReleasedIds(std::vector<uint64_t>& out) {
    auto& ids = ReleasedIds();
    // Appends, so ids already in out survive. Clearing the queue afterwards hands each id over
    // once.
    out.insert(out.end(), ids.begin(), ids.end());
    ids.clear();
}

}  // namespace engine
