// Internal: a template file compiled once into what instancing needs: the objects to make in
// hierarchy order, their components with decoded field values, and the scene references
// resolved to (object, component) positions. Instancing walks these arrays only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DecodeContext.h"
#include "engine/data/Templates.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class SceneObject;

enum ObjectPropBits : uint32_t {
    kPropName = 1u << 0,
    kPropTag = 1u << 1,
    kPropLayer = 1u << 2,
    kPropActive = 1u << 3,
    kPropPosition = 1u << 4,
    kPropRotation = 1u << 5,
    kPropScale = 1u << 6,
};

struct ObjectProps {
    std::string name = "Object";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    uint32_t given = 0;  // ObjectPropBits the data wrote
};

struct CompiledField {
    const FieldInfo* field = nullptr;
    int order = 0;  // registration order, the order fields are applied in
    std::unique_ptr<FieldValue> value;
};

struct CompiledComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<CompiledField> fields;
};

// Changes a template instance makes to one of the objects of the template it instances.
struct CompiledOverride {
    int32_t object = -1;     // table index in the instancing template
    int32_t component = -1;  // index on that object; -1: object properties
    const TypeInfo* type = nullptr;
    ObjectProps props;
    bool setsEnabled = false;
    bool enabled = true;
    std::vector<CompiledField> fields;
};

struct CompiledTemplate;

// One object written in the file: a plain object, or an instance of another template.
struct CompiledNode {
    int32_t tableIndex = 0;
    int32_t parent = -1;  // table index; -1 for a root
    const CompiledTemplate* inner = nullptr;
    ObjectProps props;                          // all of them (plain) or the given ones (instance)
    std::vector<CompiledComponent> components;  // own ones, or those an instance adds
    std::vector<CompiledOverride> overrides;
};

// The objects of one instance in hierarchy order (nested instances flattened in place):
// what references and override paths are resolved against.
struct ShapeEntry {
    int32_t parent = -1;
    std::string name;
    std::vector<const TypeInfo*> components;
};

struct CompiledFixup {
    int32_t ownerObject = 0;
    int32_t ownerComponent = 0;
    const TypeInfo* ownerType = nullptr;
    std::vector<LocatorStep> steps;
    RefWriter writer = nullptr;
    int32_t targetObject = 0;
    int32_t targetComponent = -1;  // -1: the first component that fits the field
    std::string pointer;
    std::string label;
    mutable bool reported = false;
};

// A required field left empty in the final instance (after the instanced templates and the
// overrides), and the place in the data that left it so: the component that never set it, or
// the override that emptied it.
struct RequiredGap {
    int32_t object = 0;
    int32_t component = 0;
    const FieldInfo* field = nullptr;
    std::string file;
    std::string pointer;  // of the field
};

struct CompiledTemplate {
    std::string path;     // "templates/Enemy"
    std::string file;     // "data/templates/Enemy.json"
    bool forest = false;  // a scene: several roots, paths start at a root's name
    std::vector<CompiledNode> nodes;
    std::vector<ShapeEntry> shape;
    std::vector<CompiledFixup> fixups;
    std::vector<RequiredGap> gaps;
    mutable bool gapsReported = false;

    // Builds one instance, not live: its roots (one for a template). table receives every
    // object (shape.size() entries).
    void Build(SceneObject** table, std::vector<std::unique_ptr<SceneObject>>& roots) const;
};

struct TemplateEntry {
    enum class State { Unloaded, Compiling, Ready, Failed };
    std::string path;
    bool forest = false;
    State state = State::Unloaded;
    bool inCycle = false;
    bool instanced = false;  // compiled as part of another template
    std::unique_ptr<CompiledTemplate> compiled;
};

// The compiled templates of the data root, one per path, for the program's life.
class TemplateLibrary {
public:
    static TemplateLibrary& Get();

    // The entry of a path (created unloaded); scenes are the paths under "scenes/".
    TemplateEntry* Entry(std::string_view path);
    // Compiles once; nullptr when it cannot be loaded (reported). referrer: the context of the
    // template instancing it, where a cycle is reported; nullptr for a load from code, which
    // also reports the required fields the loaded template leaves empty (once per place).
    const CompiledTemplate* Compile(TemplateEntry* entry, DecodeContext* referrer);
    // While deferred, loads from code do not report empty required fields; the data checker
    // loads every file that way, then reports those of the templates no other one instances
    // (an instancing template may fill them, and reports what it leaves empty itself).
    void DeferGapReports(bool defer) { deferGaps_ = defer; }
    void ReportGapsOfRoots();
    static TemplateHandle Handle(const TemplateEntry* entry) { return TemplateHandle(entry); }
    void Reset();

private:
    const CompiledTemplate* CompileOnce(TemplateEntry* entry, DecodeContext* referrer);
    void ReportGaps(const CompiledTemplate& t);

    std::map<std::string, std::unique_ptr<TemplateEntry>, std::less<>> entries_;
    std::vector<TemplateEntry*> stack_;
    std::set<std::string> reportedGaps_;  // file + pointer of every gap reported
    bool deferGaps_ = false;
};

std::unique_ptr<CompiledTemplate> CompileTemplate(const TemplateEntry& entry, const Json& document);

}  // namespace engine
