// Compiles a template or scene document into a CompiledTemplate: every key checked, every
// type and field looked up, every value decoded, every reference resolved, once.
#include <algorithm>

#include "engine/data/DataPaths.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/internal/CompiledTemplate.h"
#include "engine/data/internal/DataState.h"

namespace engine {
namespace {

// The keys CheckKeys accepts at each level. A key missing here is reported as an error even if
// some method reads it, so a new key needs both an entry and the code that compiles it.
constexpr const char* kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
constexpr const char* kInstanceKeys[] = {"template",  "name",       "tag",      "layer",    "active",
                                         "transform", "components", "children", "overrides"};
constexpr const char* kOverrideKeys[] = {"path", "component", "enabled",   "fields",  "active",
                                         "tag",  "layer",     "transform", "children"};
constexpr const char* kTransformKeys[] = {"position", "rotation", "scale"};
constexpr const char* kSceneKeys[] = {"roots"};
// Name of a plain object that gives none, except the root of a template, which is named after its
// file. Paths match names, so such an object is reached as "Object".
constexpr std::string_view kDefaultChildName = "Object";

// Dumping through Json adds the quotes and escapes control characters, so a strange name from the
// data still prints on one line.
std::string Quoted(std::string_view s) { return Json(std::string(s)).dump(); }

// Gives, for example, "postion" (did you mean "position"?), or just the quoted word when
// SuggestName finds nothing close.
std::string WithSuggestion(std::string_view wrong, const std::vector<std::string>& candidates) {
    std::string s = SuggestName(wrong, candidates);
    return Quoted(wrong) + (s.empty() ? "" : " (did you mean " + Quoted(s) + "?)");
}

template <size_t N>
std::vector<std::string> Names(const char* const (&keys)[N]) {
    return std::vector<std::string>(std::begin(keys), std::end(keys));
}

// Walks one document and fills one CompiledTemplate. It hands itself to the DecodeContext as the
// sink for scene references, so decoding a field calls back into AddSceneRef; those requests wait
// in pending_ until ResolveRefs. Errors are reported and the faulty part is left out while the
// rest goes on compiling. Run moves the result out, so an instance serves a single document.
class TemplateCompiler final : public SceneRefSink {
public:
    TemplateCompiler(const TemplateEntry& entry, const Json& doc)
        : doc_(doc), out_(std::make_unique<CompiledTemplate>()), ctx_(DataPaths::DisplayJson(entry.path), this) {
        out_->path = entry.path;
        out_->file = ctx_.file();
        out_->forest = entry.forest;
    }

    std::unique_ptr<CompiledTemplate> Run() {
        if (out_->forest) {
            CompileScene();
        } else if (!doc_.is_object()) {
            ctx_.Error("an object (the template's root)", doc_);
            return nullptr;
        } else {
            size_t slash = out_->path.rfind('/');
            // "templates/Enemy" gives "Enemy"; a path without a slash is used whole.
            rootName_ = out_->path.substr(slash == std::string::npos ? 0 : slash + 1);
            CompileObject(doc_, -1);
        }
        // A template needs its root, and an instance root whose inner template failed leaves no
        // node. A scene without objects is still a valid result.
        if (out_->nodes.empty()) return out_->forest ? std::move(out_) : nullptr;
        // References are resolved only now because a path may name an object that appears later in
        // the document than the field holding it; the shape has to be complete.
        ResolveRefs();
        return std::move(out_);
    }

    void AddSceneRef(const SceneRefRequest& request, DecodeContext& ctx) override {
        // Pointer and location are copied at once, since the context moves on as soon as this
        // value is decoded. owner_ was set by CompileFields for the component whose field is being
        // read.
        pending_.push_back({request, ctx.pointer(), ctx.location(), owner_});
    }

private:
    struct Owner {
        int32_t object = -1;
        int32_t component = -1;
        const TypeInfo* type = nullptr;
    };
    // A reference met while decoding: what was asked for, where it stands in the data, and the
    // steps that lead from the owning component to the place to write.
    struct PendingRef {
        SceneRefRequest request;
        std::string pointer;
        std::vector<LocatorStep> steps;
        Owner owner;
    };

    // ------------------------------------------------------------ structure

    void CompileScene() {
        if (!doc_.is_object() || !doc_.contains("roots") || !doc_["roots"].is_array()) {
            ctx_.Error("a scene {\"roots\": [objects or template instances]}", doc_);
            return;
        }
        CheckKeys(doc_, Names(kSceneKeys), "a member of a scene");
        DecodeContext::Key key(ctx_, "roots");
        const Json& roots = doc_["roots"];
        for (size_t i = 0; i < roots.size(); ++i) {
            DecodeContext::Key k(ctx_, i);
            // rootName_ stays empty for a scene, so its unnamed plain roots get the default child
            // name.
            CompileObject(roots[i], -1);
        }
    }

    void CompileObject(const Json& j, int32_t parent) {
        if (!j.is_object()) {
            ctx_.Error("an object or a template instance {\"template\": ...}", j);
            return;
        }
        if (j.contains("template"))
            CompileInstance(j, parent);
        else
            CompilePlain(j, parent);
    }

    void CompilePlain(const Json& j, int32_t parent) {
        CheckKeys(j, Names(kObjectKeys), "a member of an object");
        CompiledNode node;
        node.parent = parent;
        // The table index is the position the object's shape entry is about to take, so nothing
        // may be added to the shape between this line and the push_back below.
        node.tableIndex = int32_t(out_->shape.size());
        node.props.name = parent < 0 && !rootName_.empty() ? rootName_ : std::string(kDefaultChildName);
        CompileProps(j, node.props);
        // Pushed after CompileProps so that paths see the name given in the data, and before
        // CompileComponents, which appends the component types to this entry.
        out_->shape.push_back({parent, node.props.name, {}});
        if (j.contains("components")) CompileComponents(j["components"], node.tableIndex, node.components);
        int32_t self = node.tableIndex;
        // The node goes in ahead of its children because Build walks the nodes in order and looks
        // up the parent in the table. The index was saved first, as the node is moved away.
        out_->nodes.push_back(std::move(node));
        CompileChildren(j, self);
    }

    void CompileInstance(const Json& j, int32_t parent) {
        CheckKeys(j, Names(kInstanceKeys), "a member of a template instance");
        const CompiledTemplate* inner = nullptr;
        {
            DecodeContext::Key key(ctx_, "template");
            const Json& path = j["template"];
            if (!path.is_string()) {
                ctx_.Error("a template path (\"templates/...\")", path);
                return;
            }
            inner = InnerTemplate(path.get<std::string>());
            // Without the inner shape there is nothing to number or resolve against, so the whole
            // instance is dropped, its added components and children included.
            if (!inner) return;
        }
        CompiledNode node;
        node.parent = parent;
        node.inner = inner;
        node.tableIndex = int32_t(out_->shape.size());
        // Copies the inner objects as one block starting at tableIndex. With tableIndex 5, an
        // inner parent of 2 becomes 7, and the inner root, whose parent is -1, goes under this
        // instance's parent.
        for (const ShapeEntry& e : inner->shape)
            out_->shape.push_back({e.parent < 0 ? parent : node.tableIndex + e.parent, e.name, e.components});
        CompileProps(j, node.props);
        if (node.props.given & kPropName) out_->shape[size_t(node.tableIndex)].name = node.props.name;
        // Each gap is taken by value, since the inner template is shared and must keep its own
        // numbering. File and pointer still name the place in the inner data; the overrides below
        // may then close the gap or move it.
        for (RequiredGap gap : inner->gaps) {
            gap.object += node.tableIndex;
            out_->gaps.push_back(std::move(gap));
        }
        // Overrides are compiled before the added components, so a component name in an override
        // can match only what the inner template brought. Build applies them in the same order.
        if (j.contains("overrides")) CompileOverrides(j["overrides"], *inner, node);
        if (j.contains("components")) CompileComponents(j["components"], node.tableIndex, node.components);
        int32_t self = node.tableIndex;
        out_->nodes.push_back(std::move(node));
        // After the instance's own node: the objects these children go under must exist first.
        if (j.contains("overrides") && j["overrides"].is_array()) CompileOverrideChildren(j["overrides"], *inner, self);
        CompileChildren(j, self);
    }

    // Children an override adds under an object inside the instance, after that object's own.
    // A bad path was reported with the override; its children are skipped.
    void CompileOverrideChildren(const Json& list, const CompiledTemplate& inner, int32_t self) {
        DecodeContext::Key key(ctx_, "overrides");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& ov = list[i];
            if (!ov.is_object() || !ov.contains("children")) continue;
            std::string path, why;
            if (ov.contains("path") && ov["path"].is_string()) path = ov["path"].get<std::string>();
            // Searched in the inner shape, so a path finds only the inner template's own objects,
            // not children added by an earlier override. An empty path gives 0, the instance's
            // root.
            int32_t innerIndex = FindPath(inner.shape, 0, path, why);
            if (innerIndex < 0) continue;
            DecodeContext::Key k(ctx_, i);
            // The inner objects sit in one block from `self`, so adding the inner index gives the
            // table index. The new children go to the end of the shape and shift no existing
            // index.
            CompileChildren(ov, self + innerIndex);
        }
    }

    const CompiledTemplate* InnerTemplate(const std::string& path) {
        // Checked here so that a wrong path is reported at the instance that wrote it.
        if (!DataPaths::JsonExists(path)) {
            ctx_.ErrorText("an existing template", Quoted(path) + " (no file " + DataPaths::DisplayJson(path) + ")");
            return nullptr;
        }
        TemplateEntry* entry = TemplateLibrary::Get().Entry(path);
        if (entry->forest) {
            ctx_.ErrorText("a template (a scene cannot be instanced)", Quoted(path));
            return nullptr;
        }
        // nullptr without a line here: the template's own problems were reported in its file.
        return TemplateLibrary::Get().Compile(entry, &ctx_);
    }

    void CompileChildren(const Json& j, int32_t self) {
        if (!j.contains("children")) return;
        // Also used for the children of an override, whose member has the same key and form.
        DecodeContext::Key key(ctx_, "children");
        const Json& children = j["children"];
        if (!children.is_array()) {
            ctx_.Error("an array of objects", children);
            return;
        }
        for (size_t i = 0; i < children.size(); ++i) {
            DecodeContext::Key k(ctx_, i);
            CompileObject(children[i], self);
        }
    }

    // Reports each unknown key under its own pointer and goes on: a misspelled key costs its own
    // value, not the object around it.
    void CheckKeys(const Json& j, const std::vector<std::string>& allowed, const char* what) {
        for (const auto& [key, value] : j.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            DecodeContext::Key k(ctx_, key);
            ctx_.ErrorText(what, WithSuggestion(key, allowed));
        }
    }

    // ------------------------------------------------------------ object properties

    void CompileProps(const Json& j, ObjectProps& props) {
        // Every property is optional and decoded by itself. Prop sets the bit in props.given only
        // when the value was accepted, and for an instance or an override that bit decides whether
        // Build touches the property, so a rejected value leaves the template's own in place.
        if (j.contains("name"))
            Prop(j, "name", props, kPropName,
                 [&](const Json& v) { return FieldCodec<std::string>::Decode(v, props.name, ctx_); });
        if (j.contains("tag")) Prop(j, "tag", props, kPropTag, [&](const Json& v) { return DecodeTag(v, props.tag); });
        if (j.contains("layer"))
            Prop(j, "layer", props, kPropLayer, [&](const Json& v) { return DecodeLayer(v, props.layer); });
        if (j.contains("active"))
            Prop(j, "active", props, kPropActive,
                 [&](const Json& v) { return FieldCodec<bool>::Decode(v, props.active, ctx_); });
        if (j.contains("transform")) CompileTransform(j["transform"], props);
    }

    template <class Fn>
    void Prop(const Json& j, const char* key, ObjectProps& props, uint32_t bit, Fn&& decode) {
        DecodeContext::Key k(ctx_, key);
        if (decode(j[key])) props.given |= bit;
    }

    void CompileTransform(const Json& t, ObjectProps& props) {
        DecodeContext::Key key(ctx_, "transform");
        if (!t.is_object()) {
            ctx_.Error("an object {\"position\", \"rotation\", \"scale\"}", t);
            return;
        }
        // The three parts have separate bits, so an instance can move an object with "position"
        // alone and keep the template's rotation and scale.
        CheckKeys(t, Names(kTransformKeys), "a member of a transform");
        if (t.contains("position"))
            Prop(t, "position", props, kPropPosition,
                 [&](const Json& v) { return FieldCodec<Vec3>::Decode(v, props.position, ctx_); });
        if (t.contains("rotation"))
            Prop(t, "rotation", props, kPropRotation,
                 [&](const Json& v) { return FieldCodec<Quat>::Decode(v, props.rotation, ctx_); });
        if (t.contains("scale"))
            Prop(t, "scale", props, kPropScale,
                 [&](const Json& v) { return FieldCodec<Vec3>::Decode(v, props.scale, ctx_); });
    }

    bool DecodeTag(const Json& v, std::string& out) {
        const auto& tags = DataState::Project().tags;
        // Tags must match one of the project's tags exactly. `out` is left alone on failure.
        if (!v.is_string() || std::find(tags.begin(), tags.end(), v.get<std::string>()) == tags.end()) {
            ctx_.ErrorText("a tag of data/project.json",
                           v.is_string() ? WithSuggestion(v.get<std::string>(), tags) : DescribeJson(v));
            return false;
        }
        out = v.get<std::string>();
        return true;
    }

    bool DecodeLayer(const Json& v, int& out) {
        const auto& layers = DataState::Project().layers;
        // The range is tested before narrowing to int; 4294967297 would otherwise turn into layer
        // 1.
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < kLayerCount) {
            out = int(v.get<long long>());
            return true;
        }
        // A number out of range skips this loop and ends in the error below. Layers without a name
        // are passed over, or "" would match the first of them.
        for (int l = 0; v.is_string() && l < kLayerCount; ++l)
            if (!layers[size_t(l)].empty() && layers[size_t(l)] == v.get_ref<const std::string&>()) {
                out = l;
                return true;
            }
        std::vector<std::string> names;
        for (const auto& l : layers)
            if (!l.empty()) names.push_back(l);
        ctx_.ErrorText("a layer name of data/project.json or a layer number 0-31",
                       v.is_string() ? WithSuggestion(v.get<std::string>(), names) : DescribeJson(v));
        return false;
    }

    // ------------------------------------------------------------ components and fields

    void CompileComponents(const Json& list, int32_t object, std::vector<CompiledComponent>& out) {
        DecodeContext::Key key(ctx_, "components");
        if (!list.is_array()) {
            ctx_.Error("an array of components [{\"type\": ...}]", list);
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            DecodeContext::Key k(ctx_, i);
            CompileComponent(list[i], object, out);
        }
    }

    void CompileComponent(const Json& j, int32_t object, std::vector<CompiledComponent>& out) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            // Two messages for two mistakes: an object without a usable type is reported at its
            // "type" member, anything else at the array element itself.
            if (j.is_object())
                ctx_.ErrorAt("/type", "a component type name",
                             j.contains("type") ? DescribeJson(j["type"]) : "no \"type\"");
            else
                ctx_.Error("a component {\"type\": \"Name\", ...fields}", j);
            return;
        }
        const TypeInfo* type = ComponentType(j["type"].get<std::string>(), "/type");
        if (!type) return;
        CompiledComponent cc;
        cc.type = type;
        if (j.contains("enabled")) {
            DecodeContext::Key k(ctx_, "enabled");
            FieldCodec<bool>::Decode(j["enabled"], cc.enabled, ctx_);
        }
        // The component's index is the number already on the object. On an instance whose root
        // brings two components, the first added one gets index 2, the position it has after Build
        // attaches it.
        Owner owner{object, int32_t(out_->shape[size_t(object)].components.size()), type};
        CompileFields(*type, j, {"type", "enabled"}, owner, cc.fields);
        NoteRequired(*type, j, owner, false);
        // Only an accepted component is recorded, here and in `out` together. Were one of the two
        // skipped, the indices used by overrides and fixups would no longer match the built
        // object.
        out_->shape[size_t(object)].components.push_back(type);
        out.push_back(std::move(cc));
    }

    const TypeInfo* ComponentType(const std::string& name, std::string_view pointerSuffix) {
        const TypeInfo* type = TypeRegistry::Get().Find(name);
        // Abstract types and those without a default constructor are refused here, because Build
        // calls CreateComponent for every compiled component without asking again.
        if (type && type->kind() == TypeKind::Component && type->CanCreate()) return type;
        std::string why = !type ? "" : type->kind() != TypeKind::Component ? " (not a component type)" : " (abstract)";
        ctx_.ErrorAt(pointerSuffix, "a registered component type",
                     WithSuggestion(name, TypeRegistry::Get().Names(TypeKind::Component)) + why);
        return nullptr;
    }

    void CompileFields(const TypeInfo& type, const Json& j, std::initializer_list<std::string_view> skip, Owner owner,
                       std::vector<CompiledField>& out) {
        for (const auto& [key, value] : j.items()) {
            if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
            DecodeContext::Key k(ctx_, key);
            const FieldInfo* field = type.FindField(key);
            if (!field) {
                ReportUnknownField(ctx_, type, key);
                continue;
            }
            // A decoder can return a value and still have reported an error somewhere inside it,
            // so the error count is compared as well as the result. Either sign of trouble drops
            // the whole field.
            int errors = ctx_.errorCount();
            size_t refs = pending_.size();
            // AddSceneRef reads this while the value is decoded, so it has to be set before the
            // call.
            owner_ = owner;
            std::unique_ptr<FieldValue> decoded = DecodeFieldValue(*field, value, ctx_);
            if (!decoded || ctx_.errorCount() != errors) {
                pending_.resize(refs);  // the field keeps its default, so nothing to resolve in it
                continue;
            }
            out.push_back({field, type.FieldIndex(field), std::move(decoded)});
        }
        // From the order of keys in the data to registration order, so setters run in the same
        // sequence however the file is written.
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    }

    // Keeps out_->gaps up to date with one component's fields (or an override's): a value
    // fills a gap, null (or, for the component itself, no value) opens one here.
    void NoteRequired(const TypeInfo& type, const Json& fields, Owner owner, bool isOverride) {
        for (const auto& field : type.fields()) {
            if (!field->required()) continue;
            // An override that does not name the field leaves it as the instanced template had it.
            if (isOverride && !fields.contains(field->name())) continue;
            auto& gaps = out_->gaps;
            // Any earlier gap for this field goes first, so there is at most one per field and it
            // names the latest place responsible. If a template leaves a field empty, an override
            // with a value closes the gap; one with null replaces it by a gap pointing at the
            // override.
            std::erase_if(gaps, [&](const RequiredGap& g) {
                return g.object == owner.object && g.component == owner.component && g.field == field.get();
            });
            if (field->GivenIn(fields)) continue;
            // Adds the field's name to the pointer even when the data has no such member, so the
            // report shows where the value belongs.
            DecodeContext::Key k(ctx_, field->name());
            gaps.push_back({owner.object, owner.component, field.get(), ctx_.file(), ctx_.pointer()});
        }
    }

    // ------------------------------------------------------------ overrides

    void CompileOverrides(const Json& list, const CompiledTemplate& inner, CompiledNode& node) {
        DecodeContext::Key key(ctx_, "overrides");
        if (!list.is_array()) {
            ctx_.Error("an array of overrides [{\"path\": ..., \"component\": ..., \"fields\": {...}}]", list);
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            DecodeContext::Key k(ctx_, i);
            CompileOverride(list[i], inner, node);
        }
    }

    void CompileOverride(const Json& j, const CompiledTemplate& inner, CompiledNode& node) {
        if (!j.is_object()) {
            ctx_.Error("an override {\"path\": ..., \"component\": ..., \"fields\": {...}}", j);
            return;
        }
        CheckKeys(j, Names(kOverrideKeys), "a member of an override");
        std::string path;
        if (j.contains("path")) {
            DecodeContext::Key k(ctx_, "path");
            if (!FieldCodec<std::string>::Decode(j["path"], path, ctx_)) return;
        }
        std::string why;
        int32_t innerIndex = FindPath(inner.shape, 0, path, why);
        if (innerIndex < 0) {
            ctx_.ErrorAt("/path", "a path to an object of " + inner.path, Quoted(path) + " (" + why + ")");
            return;
        }
        CompiledOverride ov;
        // Overrides are stored with indices into this template's table: inner object 3 of an
        // instance at 5 is object 8.
        ov.object = node.tableIndex + innerIndex;
        bool objectProps = false;
        // Having any of these makes it an override of the object itself, which cannot be combined
        // with "component".
        for (const char* k : {"active", "tag", "layer", "transform", "children"})
            objectProps = objectProps || j.contains(k);
        if (!j.contains("component")) {
            if (j.contains("fields") || j.contains("enabled"))
                ctx_.ErrorText("\"component\" naming the component the fields belong to", "none");
            // ov.component is still -1 here, which tells Build to apply the properties and not
            // look for a component.
            CompileProps(j, ov.props);
            node.overrides.push_back(std::move(ov));
            return;
        }
        if (objectProps) {
            ctx_.ErrorText("either a component's fields or object properties in one override", "both");
            return;
        }
        {
            DecodeContext::Key k(ctx_, "component");
            if (!j["component"].is_string()) {
                ctx_.Error("a component type name", j["component"]);
                return;
            }
            const std::string& typeName = j["component"].get_ref<const std::string&>();
            ov.component = FindComponent(ov.object, typeName, why);
            if (ov.component < 0) {
                ctx_.ErrorText("a component of " + Quoted(path) + " in " + inner.path,
                               Quoted(typeName) + " (" + why + ")");
                return;
            }
        }
        // The component's actual type, not the one named in the data: naming a base type finds a
        // derived component, and the fields of that derived type can then be set.
        ov.type = out_->shape[size_t(ov.object)].components[size_t(ov.component)];
        if (j.contains("enabled")) {
            DecodeContext::Key k(ctx_, "enabled");
            // A value that fails to decode leaves setsEnabled false, so the component keeps the
            // state the inner template gave it.
            ov.setsEnabled = FieldCodec<bool>::Decode(j["enabled"], ov.enabled, ctx_);
        }
        if (j.contains("fields")) {
            DecodeContext::Key k(ctx_, "fields");
            if (!j["fields"].is_object())
                ctx_.Error("an object of field values", j["fields"]);
            else {
                // References in these fields are resolved like any others of this document, so
                // their paths start at this template's root, not at the instance's.
                Owner owner{ov.object, ov.component, ov.type};
                CompileFields(*ov.type, j["fields"], {}, owner, ov.fields);
                NoteRequired(*ov.type, j["fields"], owner, true);
            }
        }
        node.overrides.push_back(std::move(ov));
    }

    // ------------------------------------------------------------ paths and references

    // Index of the object at `path` below `from` (-1: the roots of a scene); -1 when absent.
    static int32_t FindPath(const std::vector<ShapeEntry>& shape, int32_t from, std::string_view path,
                            std::string& why) {
        if (path.empty() || path == ".") {
            // For a scene the start is -1, which callers read as not found, so the reason has to
            // be filled in here.
            if (from < 0) why = "a scene's path starts with the name of one of its roots";
            return from;
        }
        int32_t current = from;
        while (!path.empty()) {
            size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            int32_t next = -1;
            // Children follow their parent in the shape, so the search can start right after it;
            // from -1 it starts at 0 and finds roots. Among siblings with the same name, the first
            // one wins.
            for (size_t i = size_t(current + 1); i < shape.size() && next < 0; ++i)
                if (shape[i].parent == current && shape[i].name == part) next = int32_t(i);
            if (next < 0) {
                why = "no child " + Quoted(part) +
                      (current < 0 ? " among the roots" : " under " + Quoted(shape[size_t(current)].name));
                return -1;
            }
            current = next;
            // "Body/Gun" looks for "Body" and goes on with "Gun". After the last part the path
            // becomes empty and the loop ends, so "Body/" means the same as "Body".
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return current;
    }

    int32_t FindComponent(int32_t object, const std::string& typeName, std::string& why) const {
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        const auto& components = out_->shape[size_t(object)].components;
        if (!type || type->kind() != TypeKind::Component) {
            why = "not a registered component type";
            return -1;
        }
        // The first component of that type or of one derived from it, in attachment order. A
        // second one of the same type cannot be reached by name.
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i]->IsA(*type)) return int32_t(i);
        why = "the object has ";
        if (components.empty()) why += "no components";
        for (size_t i = 0; i < components.size(); ++i) why += (i ? ", " : "") + components[i]->name();
        return -1;
    }

    void ResolveRefs() {
        // Paths in a template start at its root object, index 0; in a scene their first part is
        // the name of a root.
        int32_t root = out_->forest ? -1 : 0;
        for (PendingRef& p : pending_) {
            auto fail = [&](std::string_view suffix, std::string expected, std::string found) {
                // Uses the pointer saved with the request, because ctx_ has left that place by
                // now. The suffix leads to the member at fault, such as "/ref".
                ReportDataError({ctx_.file(), p.pointer + std::string(suffix), std::move(expected), std::move(found)});
            };
            std::string why;
            int32_t target = FindPath(out_->shape, root, p.request.path, why);
            if (target < 0) {
                fail("/ref", "a path to an object of this " + std::string(out_->forest ? "scene" : "template"),
                     Quoted(p.request.path) + " (" + why + ")");
                continue;
            }
            // Stays -1 when the data names no component; the choice is then left to the writer
            // when an instance is built.
            int32_t component = -1;
            if (!p.request.component.empty()) {
                if (p.request.wantsObject) {
                    fail("/component", "no component (the field holds an object)", Quoted(p.request.component));
                    continue;
                }
                component = FindComponent(target, p.request.component, why);
                if (component < 0) {
                    fail("/component", "a component of " + Quoted(p.request.path),
                         Quoted(p.request.component) + " (" + why + ")");
                    continue;
                }
            }
            // Reached only by references that resolved fully. A failed one adds no fixup, so
            // nothing is written for it when instancing.
            out_->fixups.push_back({p.owner.object, p.owner.component, p.owner.type, std::move(p.steps),
                                    p.request.writer, target, component, p.pointer, p.request.targetLabel});
        }
    }

    // Held by reference, so the document has to outlive the compiler.
    const Json& doc_;
    std::unique_ptr<CompiledTemplate> out_;
    DecodeContext ctx_;
    std::string rootName_;
    // The component whose fields are being decoded; it has meaning only during DecodeFieldValue.
    Owner owner_;
    std::vector<PendingRef> pending_;
};

}  // namespace

// The compiler lives for this call alone. A null result means the document gave no usable root,
// and a non-null one may still lack parts that were reported as errors.
std::unique_ptr<CompiledTemplate> CompileTemplate(const TemplateEntry& entry, const Json& document) {
    return TemplateCompiler(entry, document).Run();
}

}  // namespace engine
