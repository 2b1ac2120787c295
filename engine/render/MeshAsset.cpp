/*
 * Reads mesh descriptions from JSON, builds them through MeshBuilder and hands out cached meshes
 * by path. A Reader carries the source name and the error list through the parsing functions,
 * which mostly report a problem and carry on so that one run lists many mistakes. Blend shape
 * names are read first, because the builder and the shape poses of the parts refer to them by
 * index. The built mesh reaches the caller only if the Reader recorded nothing. Failed file loads
 * are replaced by a shared placeholder and remembered.
 */
#include "engine/render/MeshAsset.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataFileReader.h"
#include "engine/data/DataPaths.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr int kMaxDetail = 256;  // segments and rings; beyond this a typo is likelier than intent
std::string Found(const json& v) { return DescribeJson(v); }

// Reads values of one file, collecting "source: path: problem" lines.
class Reader {
public:
    // Keeps a view of source and a reference to errors, so both must outlive the Reader.
    Reader(std::string_view source, std::vector<std::string>& errors) : source_(source), errors_(errors) {}

    void Fail(const std::string& path, const std::string& what) {
        errors_.push_back(DataError{std::string(source_), path, "", "", what}.ToString());
    }
    bool ok() const { return errors_.size() == start_; }

    // On failure out keeps its earlier value, which lets callers preload a default and ignore the
    // result.
    bool Number(const json& v, const std::string& path, float& out) {
        if (!v.is_number()) {
            Fail(path, "expected a number, found " + Found(v));
            return false;
        }
        out = v.get<float>();
        return true;
    }
    // out is written before the sign is checked, so after a false result it can hold zero or a
    // negative number. BuildPrimitive still uses that value, but the recorded error makes
    // ParseMeshJson drop the mesh.
    bool PositiveNumber(const json& v, const std::string& path, float& out) {
        if (!Number(v, path, out)) return false;
        if (out > 0) return true;
        Fail(path, "expected a positive number, found " + Found(v));
        return false;
    }
    bool Detail(const json& v, const std::string& path, int minimum, int& out) {
        // The type test comes first because get<int>() throws on a value such as a string. A
        // number written as 3.0 counts as a float and is refused. On failure out keeps its
        // default, so the detail used stays within bounds.
        if (!v.is_number_integer() || v.get<int>() < minimum || v.get<int>() > kMaxDetail) {
            Fail(path, "expected a whole number from " + std::to_string(minimum) + " to " + std::to_string(kMaxDetail) +
                           ", found " + Found(v));
            return false;
        }
        out = v.get<int>();
        return true;
    }
    // A list of `count` numbers (or, when allowFourth, count + 1).
    bool Numbers(const json& v, const std::string& path, size_t count, float* out, bool allowFourth = false) {
        // With allowFourth, out needs room for count + 1 floats, since as many values are written
        // as the list holds.
        bool sizeOk = v.is_array() && (v.size() == count || (allowFourth && v.size() == count + 1));
        if (sizeOk)
            for (const json& e : v) sizeOk = sizeOk && e.is_number();
        if (!sizeOk) {
            std::string want =
                allowFourth ? std::to_string(count) + " or " + std::to_string(count + 1) : std::to_string(count);
            Fail(path, "expected a list of " + want + " numbers, found " + Found(v));
            return false;
        }
        for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
        return true;
    }
    void Vector3(const json& v, const std::string& path, Vec3& out) {
        float f[3];
        if (Numbers(v, path, 3, f)) out = {f[0], f[1], f[2]};
    }
    void ColourValue(const json& v, const std::string& path, Color& out) {
        // Preset to 1 so that a list of three leaves alpha opaque: [0.9, 0.5, 0.2] becomes (0.9,
        // 0.5, 0.2, 1).
        float f[4] = {1, 1, 1, 1};
        if (!Numbers(v, path, 3, f, true)) return;
        for (float c : f)
            if (c < 0 || c > 1) {
                Fail(path, "expected colour components in 0..1, found " + Found(v));
                // One line per colour is enough, because it already shows the whole value.
                return;
            }
        out = {f[0], f[1], f[2], f[3]};
    }
    // Reports each unknown key and returns nothing; the caller goes on reading the members it does
    // know.
    void OnlyKeys(const json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (std::string_view a : allowed) known = known || it.key() == a;
            if (!known) Fail(path + "/" + it.key(), "unknown member");
        }
    }

private:
    std::string_view source_;
    std::vector<std::string>& errors_;
    // Must stay declared after errors_, because members are initialised in declaration order and
    // this one reads errors_. Counting from here lets ok() ignore lines that were in the list
    // before.
    size_t start_ = errors_.size();
};

// Overwrites only the members present in obj, so whatever pose holds on entry acts as the default.
// ReadPart passes a fresh pose, ReadShapePoses a copy of the part's own pose.
void ReadPose(Reader& r, const json& obj, const std::string& path, MeshPartPose& pose) {
    if (auto it = obj.find("position"); it != obj.end()) r.Vector3(*it, path + "/position", pose.position);
    if (auto it = obj.find("rotation"); it != obj.end()) {
        Vec3 euler;
        r.Vector3(*it, path + "/rotation", euler);
        // The rotation replaces the earlier one and is not combined with it: a shape pose states
        // its full angles, not a turn added to the part's.
        pose.rotation = Quat::Euler(euler);
    }
    if (auto it = obj.find("scale"); it != obj.end()) r.Vector3(*it, path + "/scale", pose.scale);
}

// Picks defaults by type, overrides them with the parameters that apply to that type, and reports
// those that don't. It returns a mesh even after an error, so that ReadPart can go on checking the
// pose, colour and shapes; ParseMeshJson later discards the result.
Mesh BuildPrimitive(Reader& r, PrimitiveType type, const json& part, const std::string& path) {
    // For a rounded box the radius is that of its edges, hence the smaller default and the lower
    // segment count below.
    float radius = type == PrimitiveType::RoundedBox ? 0.1f : 0.5f;
    float height = 2.0f;
    int segments = type == PrimitiveType::RoundedBox ? 3 : 24;
    int rings = type == PrimitiveType::Capsule ? 12 : 16;
    Vec3 size = Vec3::One();
    bool usesSize = type == PrimitiveType::Box || type == PrimitiveType::RoundedBox || type == PrimitiveType::Quad;
    bool usesRadius = type != PrimitiveType::Box && type != PrimitiveType::Quad;
    bool usesHeight = type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
    bool usesSegments = usesRadius;
    bool usesRings = type == PrimitiveType::Sphere || type == PrimitiveType::Capsule;
    // Returns true when the key is present and applies to this type, meaning it should be read. A
    // key that is present but does not apply, such as height on a sphere, is reported and gives
    // false. The presence test also guards the part[...] lookups below, since operator[] on a
    // const json object requires the key to exist.
    auto misplaced = [&](const char* key, bool used) {
        if (!used && part.contains(key))
            r.Fail(path + "/" + key, std::string("not a parameter of ") + std::string(PrimitiveName(type)));
        return used && part.contains(key);
    };
    if (misplaced("size", usesSize)) {
        float f[3] = {1, 1, 1};
        // A quad takes two numbers, so [2, 3] gives a size of (2, 3, 1); the third value keeps its
        // preset and is not used by CreateQuad.
        size_t n = type == PrimitiveType::Quad ? 2 : 3;
        if (r.Numbers(part["size"], path + "/size", n, f)) size = {f[0], f[1], f[2]};
    }
    if (misplaced("radius", usesRadius)) r.PositiveNumber(part["radius"], path + "/radius", radius);
    if (misplaced("height", usesHeight)) r.PositiveNumber(part["height"], path + "/height", height);
    // Round shapes need at least 3 segments to enclose an area, while a rounded box accepts a
    // single one.
    if (misplaced("segments", usesSegments))
        r.Detail(part["segments"], path + "/segments", type == PrimitiveType::RoundedBox ? 1 : 3, segments);
    if (misplaced("rings", usesRings)) r.Detail(part["rings"], path + "/rings", 2, rings);
    switch (type) {
        case PrimitiveType::Box:
            return CreateBox(size);
        case PrimitiveType::Sphere:
            return CreateSphere(radius, segments, rings);
        case PrimitiveType::Capsule:
            return CreateCapsule(radius, height, segments, rings);
        case PrimitiveType::Cylinder:
            return CreateCylinder(radius, height, segments);
        case PrimitiveType::Quad:
            return CreateQuad({size.x, size.y});
        case PrimitiveType::RoundedBox:
            return CreateRoundedBox(size, radius, segments);
    }
    // Reached only if type holds a value outside the cases above; it gives the function a result
    // on that path too.
    return CreateBox(size);
}

// The result runs parallel to shapeNames: entry i is the pose for shape i, and an empty entry
// means the part stays put in that shape. Its length is always that of shapeNames, even when
// "shapes" is absent or malformed.
std::vector<std::optional<MeshPartPose>> ReadShapePoses(Reader& r, const json& part, const std::string& path,
                                                        const std::vector<std::string>& shapeNames,
                                                        const MeshPartPose& base) {
    std::vector<std::optional<MeshPartPose>> poses(shapeNames.size());
    auto it = part.find("shapes");
    if (it == part.end()) return poses;
    if (!it->is_object()) {
        r.Fail(path + "/shapes", "expected an object of blend shape poses, found " + Found(*it));
        return poses;
    }
    for (auto s = it->begin(); s != it->end(); ++s) {
        std::string spath = path + "/shapes/" + s.key();
        // The list's size stands for "not found", since no valid index can equal it.
        size_t index = shapeNames.size();
        for (size_t i = 0; i < shapeNames.size(); ++i)
            if (shapeNames[i] == s.key()) index = i;
        if (index == shapeNames.size()) {
            r.Fail(spath, "no blend shape of that name in /blendShapes");
            continue;
        }
        if (!s->is_object()) {
            r.Fail(spath, "expected an object with position, rotation or scale, found " + Found(*s));
            continue;
        }
        r.OnlyKeys(*s, spath, {"position", "rotation", "scale"});
        // Starting from the part's own pose means a shape lists only its differences. For a part
        // at [0.3, 1.4, 0], a shape with just "scale": [0, 0, 0] keeps that position, so the part
        // shrinks into its own centre and not towards the mesh origin.
        MeshPartPose pose = base;
        ReadPose(r, *s, spath, pose);
        poses[index] = pose;
    }
    return poses;
}

// Gives up early only when there is no usable object or primitive type, since the checks after
// that depend on the type. Other problems are recorded and the part is still added.
void ReadPart(Reader& r, const json& part, const std::string& path, const std::vector<std::string>& shapeNames,
              MeshBuilder& builder) {
    if (!part.is_object()) {
        r.Fail(path, "expected an object describing a part, found " + Found(part));
        return;
    }
    r.OnlyKeys(part, path,
               {"primitive", "size", "radius", "height", "segments", "rings", "position", "rotation", "scale", "color",
                "shapes"});
    PrimitiveType type = PrimitiveType::Box;
    auto prim = part.find("primitive");
    if (prim == part.end()) {
        r.Fail(path + "/primitive", "missing (box, sphere, capsule, cylinder, quad or roundedBox)");
        return;
    }
    if (!prim->is_string() || !ParsePrimitiveType(prim->get<std::string>(), type)) {
        r.Fail(path + "/primitive",
               "expected one of box, sphere, capsule, cylinder, quad, roundedBox, found " + Found(*prim));
        return;
    }
    Mesh mesh = BuildPrimitive(r, type, part, path);
    MeshPartPose pose;
    ReadPose(r, part, path, pose);
    Color colour = Color::White();
    if (auto c = part.find("color"); c != part.end()) r.ColourValue(*c, path + "/color", colour);
    // pose must be complete by now, because it is both the placement of the part and the base that
    // the shape poses start from.
    builder.AddPart(mesh, pose, colour, ReadShapePoses(r, part, path, shapeNames, pose));
}

// The order of the returned names fixes the blend shape indices used by MeshBuilder and
// ReadShapePoses. Paths in messages use the position in the JSON list, which can differ from the
// index here once an invalid entry has been skipped.
std::vector<std::string> ReadShapeNames(Reader& r, const json& root) {
    std::vector<std::string> names;
    auto it = root.find("blendShapes");
    if (it == root.end()) return names;
    if (!it->is_array()) {
        r.Fail("/blendShapes", "expected a list of names, found " + Found(*it));
        return names;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& n = (*it)[i];
        std::string path = "/blendShapes/" + std::to_string(i);
        if (!n.is_string() || n.get<std::string>().empty()) {
            r.Fail(path, "expected a name, found " + Found(n));
            continue;
        }
        for (const std::string& seen : names)
            if (seen == n.get<std::string>()) r.Fail(path, "duplicate name " + Found(n));
        // A duplicate is kept after being reported; the recorded error already ensures that no
        // mesh comes out of this list.
        names.push_back(n.get<std::string>());
    }
    return names;
}

}  // namespace

// out is assigned only on success, so after a false result it still holds what the caller passed
// in.
bool ParseMeshJson(const json& root, std::string_view source, Mesh& out, std::vector<std::string>& errors) {
    Reader r(source, errors);
    if (!root.is_object()) {
        r.Fail("", "expected an object with a list of parts, found " + Found(root));
        return false;
    }
    r.OnlyKeys(root, "", {"type", "name", "blendShapes", "parts"});
    if (auto t = root.find("type"); t != root.end() && *t != "Mesh")
        r.Fail("/type", "expected \"Mesh\", found " + Found(*t));
    std::vector<std::string> shapeNames = ReadShapeNames(r, root);
    // The builder needs the full list before the first part, because each AddPart call extends the
    // offsets of the shapes known at that point.
    MeshBuilder builder(shapeNames);
    auto parts = root.find("parts");
    if (parts == root.end() || !parts->is_array() || parts->empty()) {
        r.Fail("/parts",
               "expected a non-empty list of parts, found " + (parts == root.end() ? "nothing" : Found(*parts)));
        return false;
    }
    for (size_t i = 0; i < parts->size(); ++i)
        ReadPart(r, (*parts)[i], "/parts/" + std::to_string(i), shapeNames, builder);
    // Errors inside parts surface only here, after the last part has been read, so a file with
    // mistakes in parts 0 and 3 has both reported.
    if (!r.ok()) return false;
    // Without a name of its own the mesh is called after its source, for instance the file path.
    std::string name = std::string(source);
    if (auto n = root.find("name"); n != root.end() && n->is_string()) name = n->get<std::string>();
    // This goes through Mesh's copy assignment: out keeps its id and gets a higher version, so
    // refilling a mesh that was already uploaded shows up as a change.
    out = builder.Build(name);
    return true;
}

bool ValidateMeshJson(const json& root, std::string_view source, std::vector<std::string>& errors) {
    Mesh scratch;
    return ParseMeshJson(root, source, scratch, errors);
}

bool LoadMeshFile(const std::string& path, Mesh& out, std::vector<std::string>& errors) {
    json root;
    DataFileErrors found(path, &errors);
    if (!DataFileReader::ReadFile(path, root, found, false)) return false;
    return ParseMeshJson(root, path, out, errors);
}

// Built on the first call and shared afterwards, so callers receive the same pointer each time.
// The colours can be edited without MarkChanged because they don't affect the bounds and the mesh
// has not been handed out yet.
const Mesh* PlaceholderMesh() {
    static const std::unique_ptr<Mesh> mesh = [] {
        auto m = std::make_unique<Mesh>(CreateBox());
        m->name = "placeholder";
        m->placeholder = true;
        for (Color& c : m->colors) c = Color::Magenta();
        return m;
    }();
    return mesh.get();
}

const Mesh* LoadMeshAsset(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Mesh>> cache;
    // A null entry records an earlier failure. It returns the placeholder without reading the file
    // or logging again.
    if (auto it = cache.find(path); it != cache.end()) return it->second ? it->second.get() : PlaceholderMesh();
    auto mesh = std::make_unique<Mesh>();
    std::vector<std::string> errors;
    if (!LoadMeshFile(path, *mesh, errors)) {
        // The log shows the first problem and counts the rest: three errors give the first line
        // plus " (and 2 more)".
        std::string extra = errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : "";
        Log::Error(errors.front() + extra + "; drawing a magenta placeholder");
        // Remembering the failure keeps a broken path from logging on each request, but a file
        // repaired while the program runs is not picked up.
        cache[path] = nullptr;
        return PlaceholderMesh();
    }
    return (cache[path] = std::move(mesh)).get();
}

namespace {
constexpr std::string_view kPrimitivePrefix = "primitives/";
}  // namespace

// Null comes back only for an unknown name under "primitives/". Other paths go through
// LoadMeshAsset, which logs a failure itself and returns the placeholder, so why stays untouched
// there.
const Mesh* LoadMeshResource(const std::string& path, std::string& why) {
    if (path.starts_with(kPrimitivePrefix)) {
        // Leaves "Box" from "primitives/Box". The comparison below is exact, so "primitives/box"
        // is not found.
        std::string_view name = std::string_view(path).substr(kPrimitivePrefix.size());
        struct Entry {
            std::string_view name;
            PrimitiveType type;
        };
        static constexpr Entry kPrimitives[] = {
            {"Box", PrimitiveType::Box},         {"Sphere", PrimitiveType::Sphere},
            {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
            {"Quad", PrimitiveType::Quad},       {"RoundedBox", PrimitiveType::RoundedBox}};
        for (const Entry& e : kPrimitives)
            if (e.name == name) return SharedPrimitive(e.type);
        why = "no such primitive (Box, Sphere, Capsule, Cylinder, Quad, RoundedBox)";
        return nullptr;
    }
    return LoadMeshAsset(DataPaths::ResolveJson(path).string());
}

void ValidateMeshDataFile(const std::string& dataPath) {
    // Parses the document directly, without LoadMeshAsset, so checking a file neither fills the
    // cache nor puts a placeholder in its place.
    ValidateJsonDataFile(dataPath, [](const json& document, const std::string& shown, std::vector<std::string>& lines) {
        ValidateMeshJson(document, shown, lines);
    });
}

}  // namespace engine
