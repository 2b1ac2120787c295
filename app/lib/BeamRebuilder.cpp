/*
 * Recomputes the beam column and stand of each platform in a level template and writes them back
 * into its JSON file. Run holds the level twice: as an ordered document that will be saved, and as
 * a built object tree that can be measured. While the tree is still exactly as built, Prepare
 * finds the document entry behind each platform's objects; then the tree goes live, and Apply
 * casts the rays and edits the document through those entries. An error found along the way leaves
 * the file as it was, and so does a run that changes nothing.
 */
#include "app/lib/BeamRebuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/lib/AppOptions.h"
#include "engine/data/DataError.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Json.h"
#include "engine/data/ResourceLoaders.h"
#include "engine/data/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/level_objects/PlatformBehaviour.h"

namespace kickback {
namespace {

namespace fs = std::filesystem;
using Doc = nlohmann::ordered_json;  // keeps the document's key order
using engine::SceneObject;

constexpr std::string_view kJsonExtension = ".json";
constexpr const char* kUntagged = "Untagged";
// Used when the file's own text shows no indentation to copy.
constexpr int kDefaultIndent = 2;
// Written positions are rounded to this many parts of a unit, so a ray distance such as
// 4.9999995 is saved as 5 and a second run finds nothing to change.
constexpr double kPositionResolution = 10000.0;

struct LevelFile {
    std::string dataPath;  // "levels/test/Jump"
    fs::path file;
    std::string shown;  // "data/levels/test/Jump.json"
};

// Compares path components without touching the disk, so both paths must already be canonical.
// With root /d/data, the file /d/data2/x.json becomes ../data2/x.json and is refused, where a
// plain text prefix test would let it through.
bool IsInside(const fs::path& file, const fs::path& root) {
    fs::path rel = file.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

// A .json file that exists (or any absolute path) is taken as a file; anything else as a data
// path under the root. Either way the result must lie inside the root.
bool ResolveLevel(std::string_view level, LevelFile& out, std::string& error) {
    // weakly_canonical resolves links and ".." as far as the path exists and accepts a missing
    // tail, so a level that doesn't exist still gets as far as its own error message below.
    const fs::path root = fs::weakly_canonical(fs::absolute(engine::DataPaths::Root()));
    fs::path given{std::string(level)};
    std::error_code ec;
    bool asFile = given.is_absolute() || (given.extension() == kJsonExtension && fs::is_regular_file(given, ec));
    fs::path file =
        asFile ? fs::weakly_canonical(fs::absolute(given))
               : fs::weakly_canonical(root / (engine::DataPaths::Normalize(level) + std::string(kJsonExtension)));
    if (!IsInside(file, root)) {
        error = "--rebuild-beams: " + std::string(level) + " is outside the data directory " + root.string();
        return false;
    }
    fs::path rel = file.lexically_relative(root);
    if (rel.extension() != kJsonExtension) {
        error = "--rebuild-beams: " + std::string(level) + " is not a .json level template";
        return false;
    }
    // replace_extension changes rel itself: levels/test/Jump.json becomes levels/test/Jump, with
    // forward slashes on every platform. The extension test above must therefore come first.
    out.dataPath = rel.replace_extension().generic_string();
    out.file = file;
    out.shown = engine::DataPaths::DisplayJson(out.dataPath);
    // Checked last, so that the message can show the path in its display form. The error_code
    // overload keeps a file system failure from throwing.
    if (!fs::is_regular_file(file, ec)) {
        error = out.shown + ": expected an existing level template, found none";
        return false;
    }
    return true;
}

// Spaces (or tabs) in front of the first indented line; the default for a one-line file.
std::pair<int, char> DetectIndent(const std::string& text) {
    // Looks only at the line after the first line break. "{", a break and two spaces before a key
    // give {2, ' '}; a single line that merely ends in a break has nothing after it and gets the
    // default.
    size_t nl = text.find('\n');
    if (nl == std::string::npos || nl + 1 >= text.size()) return {kDefaultIndent, ' '};
    char ch = text[nl + 1];
    if (ch != ' ' && ch != '\t') return {kDefaultIndent, ' '};
    int n = 0;
    for (size_t i = nl + 1; i < text.size() && text[i] == ch; ++i) ++n;
    return {n, ch};
}

bool ReadText(const fs::path& file, std::string& text) {
    // Binary mode hands over the bytes as they are, without line ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Written beside the file, then renamed over it: an interrupted run leaves the old file.
bool WriteText(const fs::path& file, const std::string& text) {
    // The temporary file shares the target's directory, which keeps the rename within one file
    // system.
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The flush brings a write error to light before the old file is replaced. The stream
        // closes at the end of this block, ahead of the rename, since Windows may refuse to rename
        // an open file.
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    return !ec;
}

// Integral values stay integers in the file, the others are rounded.
Doc Number(float v) {
    // Widening a float exposes its binary noise: 0.3f becomes 0.30000001..., and rounding brings
    // it back to 0.3. Likewise 2.34567 is written as 2.3457.
    double r = std::round(double(v) * kPositionResolution) / kPositionResolution;
    // Whole results are stored as integers because a double would be printed as 5.0. The bound
    // keeps the cast well within the range of int64_t. A tiny negative value that rounds to -0.0
    // also comes out as a plain 0.
    if (r == std::floor(r) && std::fabs(r) < 1e15) return Doc(int64_t(r));
    return Doc(r);
}
Doc Vector(const engine::Vec3& v) { return Doc::array({Number(v.x), Number(v.y), Number(v.z)}); }

// Walks up from the target and puts each name in front, leaving out the starting object: root,
// Platform, Stand gives "Platform/Stand". The path of the starting object itself is empty.
std::string NamePath(const SceneObject* from, const SceneObject* to) {
    std::string path;
    for (const SceneObject* o = to; o && o != from; o = o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

// An object doesn't count as below itself, and null is below nothing, so callers can pass an unset
// reference.
bool IsBelow(const SceneObject* o, const SceneObject* ancestor) {
    for (const SceneObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// Gives the number of children, one past the last index, when the object isn't among them.
size_t ChildIndex(const SceneObject& parent, const SceneObject* child) {
    const auto& kids = parent.children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == child) return i;
    return kids.size();
}

// A missing path, a path that isn't a string, an empty one and "." all come back as "", the
// instance's root.
std::string OverridePath(const Doc& ov) {
    if (!ov.contains("path") || !ov["path"].is_string()) return "";
    std::string p = ov["path"].get<std::string>();
    return p == "." ? "" : p;
}
// Entries with a "component" key address a component of the object and must not be taken for a
// place to write children or a transform.
bool IsObjectOverride(const Doc& ov) { return ov.is_object() && !ov.contains("component"); }

// Where an object of the built level is written: `node` is the JSON pointer of the object's
// own entry (a plain object, or an instance whose root it is), or, when `inner` is set, of
// the nearest instance entry holding it, with `innerPath` its path inside that instance.
struct Spot {
    std::string node;
    bool inner = false;
    std::string innerPath;
};

// Lists of children written for the object at `path` of the instance entry `j` (at pointer
// `at`): those of the overrides naming it, then, for its root, the instance's own. The built
// object holds its template's children first, then these in this order.
std::vector<std::pair<std::string, size_t>> AddedChildren(const Doc& j, const std::string& at,
                                                          const std::string& path) {
    // Each result pairs a list's JSON pointer with its length. For the instance at /children/2,
    // whose override 1 adds three children to the object asked for, that is
    // "/children/2/overrides/1/children" and 3.
    std::vector<std::pair<std::string, size_t>> lists;
    if (j.contains("overrides") && j["overrides"].is_array())
        for (size_t i = 0; i < j["overrides"].size(); ++i) {
            const Doc& ov = j["overrides"][i];
            if (!ov.is_object() || !ov.contains("children") || !ov["children"].is_array()) continue;
            if (OverridePath(ov) == path)
                lists.push_back({at + "/overrides/" + std::to_string(i) + "/children", ov["children"].size()});
        }
    if (path.empty() && j.contains("children") && j["children"].is_array())
        lists.push_back({at + "/children", j["children"].size()});
    return lists;
}

// Follows the built level from its root down to `target` alongside the document. The built
// tree must be as the data layer made it (not live yet: nothing added at run time).
bool Locate(const Doc& doc, const SceneObject* levelRoot, const SceneObject* target, Spot& spot, std::string& why) {
    // Collected from the target upwards and then reversed, so the walk below runs from the root
    // down. The target must be below levelRoot; Prepare checks that before calling.
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = target; o && o != levelRoot; o = o->parent()) chain.push_back(o);
    std::reverse(chain.begin(), chain.end());
    spot = {};
    const SceneObject* current = levelRoot;
    for (const SceneObject* next : chain) {
        size_t k = ChildIndex(*current, next);
        // The empty pointer the walk starts with names the whole document. Later pointers are
        // extended only after the entry they name has been found, so at() has something to return.
        const Doc& j = doc.at(Doc::json_pointer(spot.node));
        // For a plain object the built children match the document's list index for index, which
        // lets k serve for both.
        if (!spot.inner && !j.contains("template")) {
            if (!j.contains("children") || !j["children"].is_array() || k >= j["children"].size()) {
                why = "the document has no entry for " + NamePath(levelRoot, next);
                return false;
            }
            spot.node += "/children/" + std::to_string(k);
            const Doc& entry = j["children"][k];
            // Guards against the two sides having drifted apart, where an index would silently
            // name the wrong object. Entries without a name can't be compared and pass.
            if (entry.contains("name") && entry["name"] != next->name()) {
                why = "the document and the built level disagree at " + NamePath(levelRoot, next);
                return false;
            }
            current = next;
            continue;
        }
        auto lists = AddedChildren(j, spot.node, spot.innerPath);
        size_t added = 0;
        for (const auto& l : lists) added += l.second;
        // Separates the children that come from the template from those this document adds. With
        // four built children and an override adding three, own is 1: child 0 belongs to the
        // template, and child 2 is the second one in the override's list.
        size_t own = current->children().size() >= added ? current->children().size() - added : 0;
        if (k < own) {
            // Inside the instanced template: overrides name it by path, first match by name.
            for (size_t i = 0; i < k; ++i)
                if (current->children()[i]->name() == next->name()) {
                    why = "its path " + NamePath(levelRoot, next) + " names an earlier object of the same name";
                    return false;
                }
            // The node stays at the instance entry while the path grows one name per level, such
            // as "Base/Beams", because the objects in between have no entries in this document.
            spot.innerPath = spot.innerPath.empty() ? next->name() : spot.innerPath + "/" + next->name();
            spot.inner = true;
            current = next;
            continue;
        }
        // Position among the added children, counted through the lists in order. With lists of 2
        // and 3 entries, 3 skips the first list and lands on index 1 of the second. The spot then
        // starts afresh from that entry, with no inner path.
        size_t m = k - own;
        for (const auto& [list, size] : lists) {
            if (m < size) {
                spot = {list + "/" + std::to_string(m), false, ""};
                break;
            }
            m -= size;
        }
        current = next;
    }
    // An instance entry's own root is the entry itself.
    if (spot.inner && spot.innerPath.empty()) spot.inner = false;
    return true;
}

// A copy of the column's template beam as the platform's column step makes it: name, tag,
// layer, local rotation and scale, and its mesh renderer only.
Doc BeamCopy(const SceneObject& beam, const engine::Vec3& position) {
    // Values equal to the defaults are left out, which keeps the entries short and makes repeated
    // runs produce the same JSON to compare against.
    Doc o = {{"name", beam.name()}};
    if (beam.tag() != kUntagged) o["tag"] = beam.tag();
    if (beam.layer() != 0) {
        const std::string& layer = engine::LayerMask::LayerToName(beam.layer());
        // A layer without a name is written as its number, so it isn't lost.
        o["layer"] = layer.empty() ? Doc(beam.layer()) : Doc(layer);
    }
    Doc t = {{"position", Vector(position)}};
    engine::Quat q = beam.transform().localRotation();
    if (!(q == engine::Quat::Identity()))
        t["rotation"] = {{"x", Number(q.x)}, {"y", Number(q.y)}, {"z", Number(q.z)}, {"w", Number(q.w)}};
    if (beam.transform().localScale() != engine::Vec3::One()) t["scale"] = Vector(beam.transform().localScale());
    o["transform"] = t;
    // Meshes and materials are written by resource path. One without a path can't be named in the
    // file, so its key is left out.
    if (const auto* r = beam.Get<engine::MeshRenderer>()) {
        Doc c = {{"type", "MeshRenderer"}};
        if (r->mesh && !engine::ResourcePathOf(r->mesh).empty())
            c["mesh"] = {{"mesh", engine::ResourcePathOf(r->mesh)}};
        if (const auto* m = r->sharedMaterial(); m && !engine::ResourcePathOf(m).empty())
            c["material"] = {{"material", engine::ResourcePathOf(m)}};
        if (!r->castShadows) c["castShadows"] = false;
        if (!r->receiveShadows) c["receiveShadows"] = false;
        o["components"] = Doc::array({c});
    }
    return o;
}

// What Prepare learns about one platform and Apply needs later. The platform pointer is borrowed
// from the built tree and is valid until Run destroys that tree.
struct Plan {
    PlatformBehaviour* platform = nullptr;
    std::string label;
    Spot beams, stand;
};

// Works in two phases around the moment the level goes live: Prepare must see the tree as built,
// and Apply needs its colliders. The document, level and result are held by reference and must
// outlive it.
class Rebuild {
public:
    Rebuild(Doc& doc, const LevelFile& level, BeamRebuilder::Result& result) : doc_(doc), level_(level), r_(result) {}

    // Goes through all platforms and gathers their errors instead of stopping at the first. The
    // order of the tests matters, since later ones use the references that earlier ones checked.
    // The height test is phrased as "not greater than zero" so that NaN fails it too.
    void Prepare(SceneObject* root) {
        for (PlatformBehaviour* p : root->GetAllInChildren<PlatformBehaviour>(true)) {
            Plan plan{p, NamePath(root, p->sceneObject()), {}, {}};
            // Filled by Locate. For a column inside an instance, the built children may be the one
            // template beam plus those this document adds: four children with three added pass,
            // but four with two added mean the template holds a second beam that an override can't
            // remove.
            std::string why;
            if (!p->BeamsContainer || !IsBelow(p->BeamsContainer.Get(), root) || p->BeamsContainer->children().empty())
                Error(plan, "BeamsContainer must name an object of the level holding the template beam");
            else if (!p->Stand || !IsBelow(p->Stand.Get(), root))
                Error(plan, "Stand must name an object of the level");
            else if (!(p->BeamsHeight > 0))
                Error(plan, "BeamsHeight must be positive, found " + std::to_string(p->BeamsHeight));
            else if (!Locate(doc_, root, p->BeamsContainer.Get(), plan.beams, why) ||
                     !Locate(doc_, root, p->Stand.Get(), plan.stand, why))
                Error(plan, why);
            else if (plan.beams.inner && p->BeamsContainer->children().size() > 1 + AddedCount(plan.beams))
                Error(plan,
                      "the beam column of the instanced template holds more than its template beam; an "
                      "instance can only add copies after it");
            else if (!plan.beams.inner && doc_.at(Doc::json_pointer(plan.beams.node)).contains("template"))
                Error(plan, "BeamsContainer is the root of a template instance; its children cannot be rewritten");
            else
                plans_.push_back(plan);
        }
    }

    // The level is live now: colliders are in the physics world.
    void Apply() {
        // Brings the physics world up to date with the objects' transforms before any ray is cast.
        engine::Physics::SyncTransforms();
        for (const Plan& plan : plans_) {
            PlatformBehaviour* p = plan.platform;
            // An inactive platform, or one with no ground below, gets a note and keeps its old
            // column; neither counts as an error.
            if (!p->sceneObject()->activeInHierarchy()) {
                r_.notes.push_back(level_.dataPath + ": " + plan.label + ": inactive, left as it is");
                continue;
            }
            float distance = 0;
            if (!p->CastBeamRay(distance)) {
                r_.notes.push_back(level_.dataPath + ": " + plan.label + ": nothing below, left as it is");
                continue;
            }
            // Comparing the whole text before and after covers the column and the stand in one
            // test, and keeps platforms that were already right out of the report.
            std::string before = doc_.dump();
            int segments = PlatformBehaviour::BeamSegments(distance, p->BeamsHeight);
            Doc copies = Doc::array();
            const SceneObject& beam = *p->BeamsContainer->children().front();
            // Starts at 1 because the template beam is the first segment: four segments need three
            // copies, and a single segment needs none.
            for (int i = 1; i < segments; ++i)
                copies.push_back(BeamCopy(beam, PlatformBehaviour::BeamCopyPosition(i, p->BeamsHeight)));
            WriteColumn(plan.beams, std::move(copies));
            engine::Vec3 stand = PlatformBehaviour::StandPosition(distance);
            WriteStand(plan.stand, stand);
            if (doc_.dump() == before) continue;
            char line[160];
            std::snprintf(line, sizeof line, ": ground %.2f below, %d beam segment%s, stand at y %.2f", distance,
                          segments, segments == 1 ? "" : "s", stand.y);
            r_.changed.push_back(level_.dataPath + ": " + plan.label + line);
        }
        // Waits until every platform is written. The plans hold pointers with indices into the
        // overrides lists, and removing an entry earlier would shift the ones after it.
        DropEmptyOverrides();
    }

private:
    void Error(const Plan& plan, const std::string& what) {
        r_.errors.push_back(level_.shown + ": platform " + (plan.label.empty() ? "(root)" : plan.label) + ": " + what);
    }

    size_t AddedCount(const Spot& s) const {
        size_t n = 0;
        for (const auto& l : AddedChildren(doc_.at(Doc::json_pointer(s.node)), s.node, s.innerPath)) n += l.second;
        return n;
    }

    // Looked up afresh for each write, because a reference into the document doesn't survive
    // growth of an array that contains it.
    Doc& At(const std::string& pointer) { return doc_[Doc::json_pointer(pointer)]; }

    void WriteColumn(const Spot& s, Doc copies) {
        Doc& j = At(s.node);
        if (!s.inner) {
            // The template beam's own entry is kept as it stands in the document, and everything
            // after it is replaced. Five entries and a new height of three segments leave the
            // first entry and two copies.
            Doc children = Doc::array({j["children"][0]});
            for (Doc& c : copies) children.push_back(std::move(c));
            if (j["children"] != children) j["children"] = std::move(children);
            return;
        }
        if (!j.contains("overrides")) {
            // A column of one segment needs no override, so no empty list is created for it.
            if (copies.empty()) return;
            j["overrides"] = Doc::array();
        }
        Doc& overrides = j["overrides"];
        bool placed = false;
        for (size_t i = 0; overrides.is_array() && i < overrides.size(); ++i) {
            Doc& ov = overrides[i];
            if (!IsObjectOverride(ov) || OverridePath(ov) != s.innerPath || !ov.contains("children")) continue;
            // The first override with children for this object takes the whole column, and later
            // ones lose theirs. Otherwise the built column would hold the beams of both.
            if (!placed && !copies.empty()) {
                if (ov["children"] != copies) ov["children"] = copies;
                placed = true;
            } else {
                ov.erase("children");
                // Noted and not erased here, so the loop index and the indices noted earlier keep
                // their meaning.
                emptied_.push_back({s.node + "/overrides", i});
            }
        }
        if (placed || copies.empty()) return;
        // No override held children yet. One that already names the object, perhaps to set its
        // transform, is reused before a new one is appended.
        for (size_t i = 0; overrides.is_array() && i < overrides.size(); ++i)
            if (IsObjectOverride(overrides[i]) && OverridePath(overrides[i]) == s.innerPath) {
                overrides[i]["children"] = std::move(copies);
                return;
            }
        overrides.push_back({{"path", s.innerPath}, {"children", std::move(copies)}});
    }

    void WriteStand(const Spot& s, const engine::Vec3& position) {
        Doc& j = At(s.node);
        Doc* target = nullptr;
        if (!s.inner) {
            target = &j;
        } else {
            // Indexing creates a null value when the key is missing, and push_back below turns
            // that null into an array.
            Doc& overrides = j["overrides"];
            // The last override that places it is the one that wins when the level is built.
            for (size_t i = overrides.is_array() ? overrides.size() : 0; i-- > 0 && !target;)
                if (IsObjectOverride(overrides[i]) && OverridePath(overrides[i]) == s.innerPath &&
                    overrides[i].contains("transform"))
                    target = &overrides[i];
            if (!target) {
                overrides.push_back({{"path", s.innerPath}, {"transform", Doc::object()}});
                target = &overrides.back();
            }
        }
        Doc value = Vector(position);
        // Only the position is replaced; a rotation or scale already written there stays. A
        // missing transform is created by the indexing.
        Doc& transform = (*target)["transform"];
        if (!transform.contains("position") || transform["position"] != value) transform["position"] = value;
    }

    // Overrides that held only the children this run removed.
    void DropEmptyOverrides() {
        // Highest index first: when entries 1 and 4 of one list both go, removing 1 first would
        // move entry 4 to index 3.
        std::sort(emptied_.begin(), emptied_.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [list, index] : emptied_) {
            Doc& overrides = At(list);
            // An override left as just {"path": "Beams"} goes, while one that still carries a
            // transform stays.
            if (overrides[index].size() == 1 && overrides[index].contains("path")) overrides.erase(index);
        }
    }

    Doc& doc_;
    const LevelFile& level_;
    BeamRebuilder::Result& r_;
    std::vector<Plan> plans_;
    // Overrides whose children this run removed: the list's pointer and the index.
    std::vector<std::pair<std::string, size_t>> emptied_;
};

// Reads the file through two parsers: the engine's reports the line and column of a mistake, and
// the ordered one keeps the key order for writing back. The raw text is returned too, because Run
// takes the indentation and the final line break from it.
bool LoadDocument(const LevelFile& level, std::string& text, Doc& doc, std::vector<std::string>& errors) {
    engine::JsonParseResult parsed = engine::ParseJsonFile(level.file.string());
    if (parsed.status == engine::JsonParseResult::Status::Malformed) {
        errors.push_back(level.shown + ": line " + std::to_string(parsed.line) + ", column " +
                         std::to_string(parsed.column) + ": " + parsed.problem);
        return false;
    }
    if (parsed.status != engine::JsonParseResult::Status::Ok || !ReadText(level.file, text)) {
        errors.push_back(level.shown + ": expected a readable file, found none");
        return false;
    }
    // With exceptions turned off, a failed parse gives a discarded value, which the next test
    // catches.
    doc = Doc::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.contains("roots")) {
        errors.push_back(level.shown + ": expected a level template (one root object), found " +
                         engine::DescribeJson(parsed.value));
        return false;
    }
    return true;
}

}  // namespace

BeamRebuilder::Result BeamRebuilder::Run(std::string_view level) {
    Result result;
    LevelFile file;
    std::string error;
    if (!ResolveLevel(level, file, error)) {
        result.errors.push_back(error);
        return result;
    }
    std::string text;
    Doc doc;
    if (!LoadDocument(file, text, doc, result.errors)) return result;

    std::unique_ptr<SceneObject> built;
    {
        // Gathers the errors of loading and building so that they end up in the result. Any of
        // them stops the run, even if a tree was built.
        engine::DataErrorCollector collector(/*quiet=*/true);
        engine::TemplateHandle handle = engine::Templates::Load(file.dataPath);
        if (handle) built = handle.Build();
        for (const engine::DataError& e : collector.errors()) result.errors.push_back(e.ToString());
    }
    if (!built || !result.ok()) return result;

    Rebuild rebuild(doc, file, result);
    // Must come before Adopt: once the level is live, objects may be added at run time and the
    // child indices would no longer match the document.
    rebuild.Prepare(built.get());
    if (!result.ok()) return result;
    // Ownership passes to the engine, so the tree is kept as a plain pointer and removed through
    // Destroy after Apply is done with it.
    SceneObject* live = engine::Engine::Get().Adopt(std::move(built), nullptr);
    rebuild.Apply();
    engine::Destroy(live);
    // Without a change the file isn't rewritten at all, so its formatting and time stamp stay as
    // they are.
    if (!result.ok() || result.changed.empty()) return result;

    auto [indent, ch] = DetectIndent(text);
    std::string out = doc.dump(indent, ch);
    // dump() doesn't end its text with a line break, so one is added if the old file had it.
    if (!text.empty() && text.back() == '\n') out += '\n';
    if (!WriteText(file.file, out)) result.errors.push_back(file.shown + ": could not be written");
    return result;
}

// Changes go to stdout, notes and errors to stderr. Notes alone don't make the run fail.
int RunBeamRebuild(std::string_view level) {
    BeamRebuilder::Result r = BeamRebuilder::Run(level);
    for (const std::string& line : r.changed) std::printf("%s\n", line.c_str());
    for (const std::string& line : r.notes) std::fprintf(stderr, "%s\n", line.c_str());
    for (const std::string& line : r.errors) std::fprintf(stderr, "%s\n", line.c_str());
    return r.ok() ? kExitOk : kExitDataError;
}

}  // namespace kickback
