/*
 * Converts JSON values to field values and back. DecodeFields walks the members of an object and
 * hands each to its FieldInfo, and nested records come back in through DecodeRecord. Failures go
 * to the DecodeContext, which carries the JSON pointer, the location steps and the error count;
 * loops over members, layer names and calls go on past a bad one so that one run reports them all.
 * References to scene objects are not resolved here but passed on as requests with a writer,
 * whereas assets and resources are loaded during decoding and a template is only checked for
 * existence.
 */
#include "engine/data/FieldCodec.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataPaths.h"
#include "engine/data/internal/DataState.h"

namespace engine {
namespace {

constexpr int kHexDigitsRgb = 6;
constexpr int kHexDigitsRgba = 8;
constexpr float kByteMax = 255.0f;

// Dumping through Json adds the quotes and escapes special characters, so the text appears in
// error lines as it would in the data.
std::string Quoted(std::string_view s) { return Json(std::string(s)).dump(); }

// Gives 0 to 15, or -1 for a character that is no hex digit; test for that before combining two
// digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes out only on success. "#ff8000" has 6 digits, so three pairs are read: ff gives 255 / 255
// = 1, 80 gives 128 / 255, about 0.502, and 00 gives 0, while alpha keeps its preset 1.
bool DecodeHexColor(const std::string& text, Color& out) {
    // Wraps round for empty text, but the empty() test on the next line returns before digits is
    // used.
    size_t digits = text.size() - 1;
    if (text.empty() || text[0] != '#' || (digits != kHexDigitsRgb && digits != kHexDigitsRgba)) return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < digits / 2; ++i) {
        int hi = HexValue(text[1 + 2 * i]), lo = HexValue(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = float(hi * 16 + lo) / kByteMax;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

// A registered type goes by its data name. Others fall back to the demangled C++ name cut after
// the last "::", except that a name containing '<' stays whole, since the last "::" could sit
// inside the template arguments.
std::string TypeLabelOf(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(type))) return info->name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the text is copied into name and the
    // buffer released with free. On failure the raw type name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Plain names read better in error lines: "NotLoadable", not "(anonymous namespace)::NotLoadable".
    if (name.find('<') == std::string::npos && name.rfind("::") != std::string::npos)
        name = name.substr(name.rfind("::") + 2);
    return name;
}

// ---------------------------------------------------------------- scalars

bool DecodeFloat(const Json& value, double& out, DecodeContext& ctx) {
    // is_number also holds for integers, so both 3 and 3.0 are taken.
    if (!value.is_number()) {
        ctx.Error("a number", value);
        return false;
    }
    out = value.get<double>();
    return true;
}

// One range check for the integer widths: the codec passes the limits of its type and casts the
// result, which therefore fits. With limits 0 to 255, 3.0 is accepted as 3, 3.5 is rejected as no
// integer, and 256 and -1 are rejected by the range test. out is written only on success.
bool DecodeInteger(const Json& value, long double lowest, long double highest, long double& out, DecodeContext& ctx) {
    const char* kind = lowest < 0 ? "an integer" : "an unsigned integer";
    long double v = 0;
    // Must come before is_number_integer, which is also true for unsigned values: read as int64_t,
    // a number above INT64_MAX would turn negative.
    if (value.is_number_unsigned()) {
        v = (long double)value.get<uint64_t>();
    } else if (value.is_number_integer()) {
        v = (long double)value.get<int64_t>();
    } else if (value.is_number_float()) {
        double d = value.get<double>();
        // Infinity equals its own floor, so the comparison alone would let it through.
        if (!std::isfinite(d) || d != std::floor(d)) {
            ctx.Error(kind, value);
            return false;
        }
        v = (long double)d;
    } else {
        ctx.Error(kind, value);
        return false;
    }
    if (v < lowest || v > highest) {
        // The lower limit is printed as signed because it may be negative, the upper as unsigned
        // because the largest uint64_t does not fit a long long.
        ctx.Error(std::string(kind) + " from " + std::to_string((long long)lowest) + " to " +
                      std::to_string((unsigned long long)highest),
                  value);
        return false;
    }
    out = v;
    return true;
}

bool FieldCodec<bool>::Decode(const Json& value, bool& out, DecodeContext& ctx) {
    if (!value.is_boolean()) {
        ctx.Error("true or false", value);
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool FieldCodec<std::string>::Decode(const Json& value, std::string& out, DecodeContext& ctx) {
    if (!value.is_string()) {
        ctx.Error("a string", value);
        return false;
    }
    out = value.get<std::string>();
    return true;
}

// ---------------------------------------------------------------- maths

bool DecodeFloats(const Json& value, float* out, int count, const char* expected, DecodeContext& ctx) {
    // The whole array is checked before the first write, so a rejected value leaves out untouched.
    // out must have room for count floats in a row; the vector codecs pass the address of their
    // first component.
    bool fits = value.is_array() && value.size() == size_t(count);
    for (size_t i = 0; fits && i < value.size(); ++i) fits = value[i].is_number();
    if (!fits) {
        ctx.Error(expected, value);
        return false;
    }
    for (int i = 0; i < count; ++i) out[i] = value[size_t(i)].get<float>();
    return true;
}

Json EncodeFloats(const float* values, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(values[i]);
    return out;
}

bool FieldCodec<Quat>::Decode(const Json& value, Quat& out, DecodeContext& ctx) {
    constexpr const char* kExpected = "Euler angles [x, y, z] in degrees or a quaternion {\"x\", \"y\", \"z\", \"w\"}";
    if (value.is_array()) {
        Vec3 euler;
        if (!DecodeFloats(value, &euler.x, 3, kExpected, ctx)) return false;
        out = Quat::Euler(euler);
        return true;
    }
    // Size 4 together with the four names means exactly x, y, z and w, so an extra or misspelled
    // key is rejected.
    bool fits = value.is_object() && value.size() == 4;
    for (const char* k : {"x", "y", "z", "w"}) fits = fits && value.contains(k) && value[k].is_number();
    if (!fits) {
        ctx.Error(kExpected, value);
        return false;
    }
    Quat q{value["x"].get<float>(), value["y"].get<float>(), value["z"].get<float>(), value["w"].get<float>()};
    // Dot(q, q) is the squared length, and a quaternion of almost no length has no direction to
    // normalise. {0, 0, 0, 2} has 4 here, passes and becomes {0, 0, 0, 1}.
    if (Dot(q, q) < kEpsilon) {
        ctx.Error("a quaternion of non-zero length", value);
        return false;
    }
    out = q.Normalized();
    return true;
}

// Writes the array form whichever form was read, so a quaternion given as an object does not keep
// its spelling.
Json FieldCodec<Quat>::Encode(const Quat& q) {
    Vec3 e = q.EulerAngles();
    return EncodeFloats(&e.x, 3);
}

bool FieldCodec<Color>::Decode(const Json& value, Color& out, DecodeContext& ctx) {
    constexpr const char* kExpected = "a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"/\"#rrggbbaa\"";
    if (value.is_string()) {
        if (DecodeHexColor(value.get<std::string>(), out)) return true;
        ctx.Error(kExpected, value);
        return false;
    }
    // Alpha starts at 1, so a colour of three numbers is opaque.
    float c[4] = {1, 1, 1, 1};
    bool fits = value.is_array() && (value.size() == 3 || value.size() == 4);
    // DecodeFloats reports a non-number itself. Only a wrong type or size is reported here, so one
    // bad value gives one error line.
    if (!fits || !DecodeFloats(value, c, int(value.size()), kExpected, ctx)) {
        if (!fits) ctx.Error(kExpected, value);
        return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// A number is the mask itself; a list is looked up among the project's layer names. Names at
// indices 0 and 3 give 1 | 8 = 9, and an empty list gives 0. Each unknown name is reported at its
// own index, and out changes only if all were found.
bool FieldCodec<LayerMaskField>::Decode(const Json& value, LayerMaskField& out, DecodeContext& ctx) {
    constexpr const char* kExpected = "a layer mask (a number or a list of layer names)";
    if (value.is_number()) {
        long double v = 0;
        if (!DecodeInteger(value, 0, (long double)UINT32_MAX, v, ctx)) return false;
        out.value = uint32_t(v);
        return true;
    }
    if (!value.is_array()) {
        ctx.Error(kExpected, value);
        return false;
    }
    const auto& layers = ctx.project().layers;
    uint32_t mask = 0;
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        DecodeContext::Key key(ctx, i);
        int layer = -1;
        // The empty() test keeps "" in the data from matching an unnamed layer. The search does
        // not stop at a match, so if two layers share a name the higher index wins.
        for (int l = 0; value[i].is_string() && l < kLayerCount; ++l)
            if (!layers[size_t(l)].empty() && layers[size_t(l)] == value[i].get_ref<const std::string&>()) layer = l;
        if (layer < 0) {
            ctx.Error("a layer name of data/project.json", value[i]);
            ok = false;
            continue;
        }
        mask |= 1u << layer;
    }
    if (ok) out.value = mask;
    return ok;
}

Json FieldCodec<LayerMaskField>::Encode(const LayerMaskField& m) {
    // Encoding gets no DecodeContext, so the names come straight from the settings of the current
    // data root.
    const auto& layers = DataState::Project().layers;
    Json names = Json::array();
    for (int l = 0; l < kLayerCount; ++l) {
        if (!m.Contains(l)) continue;
        // A set bit without a layer name would be lost from the list, so the whole mask is written
        // as a number, which Decode reads as well.
        if (layers[size_t(l)].empty()) return m.value;
        names.push_back(layers[size_t(l)]);
    }
    return names;
}

// For the names Impulse and Velocity the text is "one of Impulse, Velocity (or its number)".
std::string EnumExpectation(const std::vector<std::string_view>& names) {
    std::string text = "one of ";
    for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + std::string(names[i]);
    return text + " (or its number)";
}

// ---------------------------------------------------------------- records and fields

void ReportUnknownField(DecodeContext& ctx, const TypeInfo& type, const std::string& key) {
    // The key is at fault, not its value, so the error quotes the key. The hint is left out when
    // SuggestName finds nothing close.
    std::string suggestion = SuggestName(key, type.FieldNames());
    ctx.ErrorText("a field of " + type.name(),
                  Quoted(key) + (suggestion.empty() ? "" : " (did you mean " + Quoted(suggestion) + "?)"));
}

namespace {
// Scopes that every field decode needs: how to reach the field from its owner, and no
// scene references through a setter.
template <class Fn>
auto WithFieldScopes(const FieldInfo& field, DecodeContext& ctx, Fn&& fn) {
    // The step holds field by reference, so the FieldInfo must outlive any copy of the location
    // steps that a reference sink keeps.
    DecodeContext::Step step(ctx, [&field](void* owner) { return field.Address(owner); });
    // The old reason is put back rather than cleared: a plain field inside a record that is itself
    // set through a property stays blocked, while the property's next sibling does not.
    std::string saved = ctx.sceneRefsBlocked();
    if (field.isProperty()) ctx.BlockSceneRefs("property " + field.name() + " is set through its setter");
    auto result = fn();
    ctx.BlockSceneRefs(std::move(saved));
    return result;
}
}  // namespace

// owner is untyped and must point to an object of the type that type describes. Fields the JSON
// does not mention are left alone, and on false the fields that did decode may already have been
// written.
bool DecodeFields(const TypeInfo& type, void* owner, const Json& value, DecodeContext& ctx,
                  std::initializer_list<std::string_view> skip) {
    if (!value.is_object()) {
        ctx.Error("an object with the fields of " + type.name(), value);
        return false;
    }
    bool ok = true;
    for (const auto& [key, member] : value.items()) {
        bool skipped = false;
        for (std::string_view s : skip) skipped = skipped || key == s;
        if (skipped) continue;
        DecodeContext::Key k(ctx, key);
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            ReportUnknownField(ctx, type, key);
            ok = false;
            continue;
        }
        const Json& given = member;  // a structured binding cannot be captured by every compiler
        // The decode stands left of && so that it still runs after an earlier member failed; the
        // other order would stop at the first error.
        ok = WithFieldScopes(*field, ctx, [&] { return field->DecodeInto(owner, given, ctx); }) && ok;
    }
    return ok;
}

// Opens no Key scope of its own, so errors carry the pointer the caller has set.
std::unique_ptr<FieldValue> DecodeFieldValue(const FieldInfo& field, const Json& value, DecodeContext& ctx) {
    return WithFieldScopes(field, ctx, [&] { return field.DecodeValue(value, ctx); });
}

// Only the typeid is known here, so a record type nobody registered shows up as a decoding error
// at run time, not when compiling.
bool DecodeRecord(const std::type_info& type, void* record, const Json& value, DecodeContext& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(type));
    if (!info) {
        ctx.Error("a value of a registered type (" + TypeLabelOf(type) + " is not registered)", value);
        return false;
    }
    return DecodeFields(*info, record, value, ctx);
}

// An unregistered type is written as null, without an error.
Json EncodeRecord(const std::type_info& type, const void* record) {
    const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(type));
    return info ? info->ReadFields(record) : Json(nullptr);
}

// ---------------------------------------------------------------- references

bool ReadSceneRef(const Json& value, DecodeContext& ctx, SceneRefRequest& out) {
    constexpr const char* kExpected = "a reference {\"ref\": \"path/in/template\", \"component\": \"Type\"}";
    // Only "ref" and "component" may appear, so a misspelled key is rejected instead of ignored.
    // The writer and label of the request are left for the caller to fill in.
    bool fits = value.is_object() && value.contains("ref") && value["ref"].is_string();
    if (fits)
        for (const auto& [key, member] : value.items())
            fits = fits && (key == "ref" || (key == "component" && member.is_string()));
    if (!fits) {
        ctx.Error(kExpected, value);
        return false;
    }
    out.path = value["ref"].get<std::string>();
    out.component = value.contains("component") ? value["component"].get<std::string>() : "";
    return true;
}

// Climbs from the object to its root, putting each parent's name in front: "Body", then
// "Enemy/Body", then "Level/Enemy/Body". Null gives an empty path.
std::string HierarchyPath(const SceneObject* object) {
    std::string path;
    for (const SceneObject* o = object; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

Json EncodeSceneRef(const SceneObject* object, const Component* component) {
    if (!object) return nullptr;
    Json out = {{"ref", HierarchyPath(object)}};
    // With an empty type name the key is left out, and the reference names just the object.
    if (component && *component->typeName()) out["component"] = component->typeName();
    return out;
}

// An absent file is reported here, at the reference that names it. The type of a loaded asset is
// not checked: wanted only words the error, and the caller must cast and call
// ReportAssetTypeMismatch.
Asset* DecodeAssetRef(const Json& value, DecodeContext& ctx, const std::type_info& wanted) {
    if (!value.is_object() || value.size() != 1 || !value.contains("asset") || !value["asset"].is_string()) {
        ctx.Error("an asset reference {\"asset\": \"assets/...\"} to a " + TypeLabelOf(wanted), value);
        return nullptr;
    }
    std::string path = value["asset"].get<std::string>();
    bool missing = false;
    Asset* asset = AssetDatabase::LoadIfPresent(path, missing);
    if (missing)
        ctx.ErrorAt("/asset", "an existing data asset",
                    Quoted(path) + " (no file " + DataPaths::DisplayJson(path) + ")");
    // A present file that failed to load was reported in that file.
    return asset;
}

void ReportAssetTypeMismatch(DecodeContext& ctx, const Asset& asset, const std::type_info& wanted) {
    ctx.ErrorAt("/asset", "an asset of type " + TypeLabelOf(wanted),
                Quoted(asset.path()) + " (a " + asset.typeName() + ")");
}

Json EncodeAssetRef(const Asset* asset) {
    if (!asset) return nullptr;
    return {{"asset", asset->path()}};
}

const void* DecodeResourceRef(const Json& value, DecodeContext& ctx, const std::type_info& wanted) {
    // The kind serves both as the JSON key and as the word in error lines. It is empty when no
    // loader is registered for the type.
    const std::string& kind = ResourceKindOf(wanted);
    if (kind.empty()) {
        ctx.Error("a resource of a type with a registered loader (none is registered for " + TypeLabelOf(wanted) + ")",
                  value);
        return nullptr;
    }
    if (!value.is_object() || value.size() != 1 || !value.contains(kind) || !value[kind].is_string()) {
        ctx.Error("a " + kind + " reference {\"" + kind + "\": \"path\"}", value);
        return nullptr;
    }
    std::string path = value[kind].get<std::string>();
    std::string why;
    const void* resource = LoadResourceQuiet(wanted, path, why);
    // A reason counts as an error even if a resource came back, and that resource is still
    // returned. Callers must therefore go by the error count, as the pointer codec does, not by
    // the pointer.
    if (!resource || !why.empty())
        ctx.ErrorAt("/" + JsonPointerToken(kind), "a loadable " + kind, Quoted(path) + " (" + why + ")");
    return resource;
}

Json EncodeResourceRef(const void* resource, const std::type_info& type) {
    if (!resource) return nullptr;
    return {{ResourceKindOf(type), ResourcePathOf(resource)}};
}

// out is reset first, so null and rejected data both leave an empty reference. The template is not
// loaded here; only its file must exist.
bool FieldCodec<TemplateRef>::Decode(const Json& value, TemplateRef& out, DecodeContext& ctx) {
    out = TemplateRef();
    if (value.is_null()) return true;
    if (!value.is_object() || value.size() != 1 || !value.contains("template") || !value["template"].is_string()) {
        ctx.Error("a template reference {\"template\": \"templates/...\"}", value);
        return false;
    }
    std::string path = value["template"].get<std::string>();
    if (!DataPaths::JsonExists(path)) {
        ctx.ErrorAt("/template", "an existing template",
                    Quoted(path) + " (no file " + DataPaths::DisplayJson(path) + ")");
        return false;
    }
    out = TemplateRef(path);
    return true;
}

Json FieldCodec<TemplateRef>::Encode(const TemplateRef& ref) {
    if (ref.empty()) return nullptr;
    return {{"template", ref.path()}};
}

namespace {

// The method decides the argument's type, and the JSON must agree: an "arg" for a method that
// takes none is an error, just like a missing one for a method that needs it.
bool DecodeMethodArg(const Json& entry, const MethodInfo& method, MethodArg& out, DecodeContext& ctx) {
    out.kind = method.argKind();
    bool has = entry.contains("arg");
    if (method.argKind() == MethodArg::Kind::None) {
        if (has) ctx.ErrorAt("/arg", "no argument (" + method.name() + " takes none)", DescribeJson(entry["arg"]));
        return !has;
    }
    // Opened before the test below so that a missing argument is also reported at "/arg".
    DecodeContext::Key key(ctx, "arg");
    if (!has) {
        ctx.ErrorText(std::string(MethodArgKindName(method.argKind())) + " for " + method.name(), "no \"arg\"");
        return false;
    }
    const Json& a = entry["arg"];
    switch (method.argKind()) {
        case MethodArg::Kind::Bool:
            return FieldCodec<bool>::Decode(a, out.b, ctx);
        case MethodArg::Kind::Int:
            return FieldCodec<int>::Decode(a, out.i, ctx);
        case MethodArg::Kind::Float:
            return FieldCodec<float>::Decode(a, out.f, ctx);
        case MethodArg::Kind::String:
            return FieldCodec<std::string>::Decode(a, out.s, ctx);
        // None has already returned above; the case is here to cover the whole enumeration.
        case MethodArg::Kind::None:
            break;
    }
    return true;
}

// out must already have an entry at index. The checks run from the shape of the call to its
// target, type, method and argument, and the first failure ends this entry.
bool DecodeCallbackEntry(const Json& entry, size_t index, Callback& out, DecodeContext& ctx) {
    constexpr const char* kExpected =
        "a call {\"target\": {\"ref\": \"path\", \"component\": \"Type\"}, \"method\": \"Name\"}";
    bool fits =
        entry.is_object() && entry.contains("target") && entry.contains("method") && entry["method"].is_string();
    if (fits)
        for (const auto& [key, member] : entry.items())
            fits = fits && (key == "target" || key == "method" || key == "arg");
    if (!fits) {
        ctx.Error(kExpected, entry);
        return false;
    }
    SceneRefRequest request;
    {
        DecodeContext::Key key(ctx, "target");
        if (!ReadSceneRef(entry["target"], ctx, request)) return false;
        // A plain reference field may leave the component open, but here its type is needed to
        // look up the method.
        if (request.component.empty()) {
            ctx.Error("a target that names its component (\"component\": \"Type\")", entry["target"]);
            return false;
        }
    }
    const TypeInfo* type = TypeRegistry::Get().Find(request.component);
    if (!type || type->kind() != TypeKind::Component) {
        std::string suggestion = SuggestName(request.component, TypeRegistry::Get().Names(TypeKind::Component));
        ctx.ErrorAt(
            "/target/component", "a registered component type",
            Quoted(request.component) + (suggestion.empty() ? "" : " (did you mean " + Quoted(suggestion) + "?)"));
        return false;
    }
    const std::string& name = entry["method"].get_ref<const std::string&>();
    const MethodInfo* method = type->FindMethod(name);
    if (!method) {
        std::string suggestion = SuggestName(name, type->MethodNames());
        ctx.ErrorAt("/method", "a method of " + type->name(),
                    Quoted(name) + (suggestion.empty() ? "" : " (did you mean " + Quoted(suggestion) + "?)"));
        return false;
    }
    // The reference stays good to the end because nothing below resizes the list.
    Callback::Entry& e = out.entries()[index];
    e.type = type;
    e.method = method;
    if (!DecodeMethodArg(entry, *method, e.arg, ctx)) return false;

    DecodeContext::Key key(ctx, "target");
    // The outer steps lead to the Callback, and this one goes on to the target of the entry. It
    // looks the entry up by index when it is run, instead of keeping a pointer, so it works on
    // whichever Callback it is given, and yields null if the list is shorter.
    DecodeContext::Step step(ctx, [index](void* p) -> void* {
        auto& entries = static_cast<Callback*>(p)->entries();
        return index < entries.size() ? &entries[index].target : nullptr;
    });
    request.writer = &WriteSceneRef<Component>;
    request.targetLabel = type->name();
    // AddSceneRef returns nothing, so a rise in the error count is how a refusal shows.
    int before = ctx.errorCount();
    ctx.AddSceneRef(request);
    return ctx.errorCount() == before;
}

}  // namespace

bool FieldCodec<Callback>::Decode(const Json& value, Callback& out, DecodeContext& ctx) {
    out.Clear();
    if (value.is_null()) return true;
    if (!value.is_array()) {
        ctx.Error("a list of calls [{\"target\": ..., \"method\": ...}]", value);
        return false;
    }
    // Sized before the loop because each call is decoded into its slot by index. A rejected call
    // keeps its slot.
    out.entries().resize(value.size());
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        DecodeContext::Key key(ctx, i);
        ok = DecodeCallbackEntry(value[i], i, out, ctx) && ok;
    }
    return ok;
}

Json FieldCodec<Callback>::Encode(const Callback& callback) {
    Json out = Json::array();
    for (const auto& e : callback.entries()) {
        // A target that no longer exists gives null here and is written as a null "target".
        Component* c = e.target.Get();
        Json entry = {{"target", EncodeSceneRef(c ? c->sceneObject() : nullptr, c)},
                      {"method", e.method ? e.method->name() : ""}};
        // "arg" is written only for methods that take one, since DecodeMethodArg rejects it for
        // the others.
        switch (e.arg.kind) {
            case MethodArg::Kind::Bool:
                entry["arg"] = e.arg.b;
                break;
            case MethodArg::Kind::Int:
                entry["arg"] = e.arg.i;
                break;
            case MethodArg::Kind::Float:
                entry["arg"] = e.arg.f;
                break;
            case MethodArg::Kind::String:
                entry["arg"] = e.arg.s;
                break;
            case MethodArg::Kind::None:
                break;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace engine
