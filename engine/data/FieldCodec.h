// How each field type is read from and written to data. FieldCodec<F> has
//     static bool Decode(const Json& value, F& out, DecodeContext& ctx);  // false: reported an error
//     static Json Encode(const F& value);                                 // the data form
//     static std::string TypeName();                                      // "float", "vector<Vec3>"
// Built in: integers, float, double, bool, std::string, Vec2/3/4, Quat, Color, named enums
// (EnumNames<E>), LayerMaskField, std::vector<F>, registered records, Ref<T> to scene
// objects and components, asset pointers T*, resource pointers const T* (ResourceLoaders.h),
// TemplateRef and Callback. Another module adds a type by specialising FieldCodec for it in
// a header included before its fields are registered.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/Callback.h"
#include "engine/data/DecodeContext.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Json.h"
#include "engine/data/LayerMaskField.h"
#include "engine/data/ResourceLoaders.h"
#include "engine/data/Templates.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The registered name of a type, else its readable C++ name.
std::string TypeLabelOf(const std::type_info& type);

// --- out-of-line parts of the codecs below (FieldCodec.cpp)
bool DecodeRecord(const std::type_info& type, void* record, const Json& value, DecodeContext& ctx);
Json EncodeRecord(const std::type_info& type, const void* record);
bool DecodeFloat(const Json& value, double& out, DecodeContext& ctx);
bool DecodeInteger(const Json& value, long double lowest, long double highest, long double& out, DecodeContext& ctx);
bool DecodeFloats(const Json& value, float* out, int count, const char* expected, DecodeContext& ctx);
Json EncodeFloats(const float* values, int count);
// Parses {"ref": path, "component": type}; false (reported) when malformed.
bool ReadSceneRef(const Json& value, DecodeContext& ctx, SceneRefRequest& out);
Json EncodeSceneRef(const SceneObject* object, const Component* component);
Asset* DecodeAssetRef(const Json& value, DecodeContext& ctx, const std::type_info& wanted);
const void* DecodeResourceRef(const Json& value, DecodeContext& ctx, const std::type_info& wanted);
Json EncodeAssetRef(const Asset* asset);
void ReportAssetTypeMismatch(DecodeContext& ctx, const Asset& asset, const std::type_info& wanted);
Json EncodeResourceRef(const void* resource, const std::type_info& type);
std::string EnumExpectation(const std::vector<std::string_view>& names);

// --- records: structs registered with Reflect<T> (the fallback for class types)
template <class F, class Enable = void>
struct FieldCodec {
    static_assert(std::is_class_v<F>, "no FieldCodec for this field type: specialise engine::FieldCodec");
    static bool Decode(const Json& value, F& out, DecodeContext& ctx) {
        return DecodeRecord(typeid(F), &out, value, ctx);
    }
    static Json Encode(const F& value) { return EncodeRecord(typeid(F), &value); }
    static std::string TypeName() { return TypeLabelOf(typeid(F)); }
};

// --- numbers
template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> {
    static bool Decode(const Json& value, F& out, DecodeContext& ctx) {
        long double v = 0;
        if (!DecodeInteger(value, (long double)std::numeric_limits<F>::lowest(),
                           (long double)std::numeric_limits<F>::max(), v, ctx))
            return false;
        out = F(v);
        return true;
    }
    static Json Encode(F value) { return value; }
    static std::string TypeName() {
        if constexpr (std::is_same_v<F, int>) return "int";
        return std::string(std::is_signed_v<F> ? "int" : "uint") + std::to_string(sizeof(F) * 8);
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static bool Decode(const Json& value, F& out, DecodeContext& ctx) {
        double v = 0;
        if (!DecodeFloat(value, v, ctx)) return false;
        out = F(v);
        return true;
    }
    static Json Encode(F value) { return value; }
    static std::string TypeName() { return std::is_same_v<F, float> ? "float" : "double"; }
};

template <>
struct FieldCodec<bool> {
    static bool Decode(const Json& value, bool& out, DecodeContext& ctx);
    static Json Encode(bool value) { return value; }
    static std::string TypeName() { return "bool"; }
};

template <>
struct FieldCodec<std::string> {
    static bool Decode(const Json& value, std::string& out, DecodeContext& ctx);
    static Json Encode(const std::string& value) { return value; }
    static std::string TypeName() { return "string"; }
};

// --- maths
template <>
struct FieldCodec<Vec2> {
    static bool Decode(const Json& v, Vec2& out, DecodeContext& ctx) {
        return DecodeFloats(v, &out.x, 2, "an array of 2 numbers [x, y]", ctx);
    }
    static Json Encode(const Vec2& v) { return EncodeFloats(&v.x, 2); }
    static std::string TypeName() { return "Vec2"; }
};
template <>
struct FieldCodec<Vec3> {
    static bool Decode(const Json& v, Vec3& out, DecodeContext& ctx) {
        return DecodeFloats(v, &out.x, 3, "an array of 3 numbers [x, y, z]", ctx);
    }
    static Json Encode(const Vec3& v) { return EncodeFloats(&v.x, 3); }
    static std::string TypeName() { return "Vec3"; }
};
template <>
struct FieldCodec<Vec4> {
    static bool Decode(const Json& v, Vec4& out, DecodeContext& ctx) {
        return DecodeFloats(v, &out.x, 4, "an array of 4 numbers [x, y, z, w]", ctx);
    }
    static Json Encode(const Vec4& v) { return EncodeFloats(&v.x, 4); }
    static std::string TypeName() { return "Vec4"; }
};
// Euler degrees [x, y, z] (Quat::Euler order) or {"x", "y", "z", "w"}; written as Euler degrees.
template <>
struct FieldCodec<Quat> {
    static bool Decode(const Json& value, Quat& out, DecodeContext& ctx);
    static Json Encode(const Quat& q);
    static std::string TypeName() { return "Quat"; }
};
// [r, g, b], [r, g, b, a] in [0, 1], "#rrggbb" or "#rrggbbaa"; written as [r, g, b, a].
template <>
struct FieldCodec<Color> {
    static bool Decode(const Json& value, Color& out, DecodeContext& ctx);
    static Json Encode(const Color& c) { return EncodeFloats(&c.r, 4); }
    static std::string TypeName() { return "Color"; }
};
template <>
struct FieldCodec<LayerMaskField> {
    static bool Decode(const Json& value, LayerMaskField& out, DecodeContext& ctx);
    static Json Encode(const LayerMaskField& m);
    static std::string TypeName() { return "LayerMask"; }
};

// --- enumerations by name (or number)
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(NamedEnum<E>, "specialise engine::EnumNames<E> to use this enum in data");
    using U = std::underlying_type_t<E>;

    static bool Decode(const Json& value, E& out, DecodeContext& ctx) {
        for (const auto& entry : EnumNames<E>::values) {
            bool byName = value.is_string() && value.get_ref<const std::string&>() == entry.name;
            bool byNumber = value.is_number_integer() && value.get<long long>() == (long long)U(entry.value);
            if (byName || byNumber) {
                out = entry.value;
                return true;
            }
        }
        std::vector<std::string_view> names;
        for (const auto& entry : EnumNames<E>::values) names.push_back(entry.name);
        ctx.Error(EnumExpectation(names), value);
        return false;
    }
    static Json Encode(E value) {
        for (const auto& entry : EnumNames<E>::values)
            if (entry.value == value) return std::string(entry.name);
        return (long long)U(value);
    }
    static std::string TypeName() { return TypeLabelOf(typeid(E)); }
};

// --- lists
template <class E, class A>
struct FieldCodec<std::vector<E, A>> {
    using Vector = std::vector<E, A>;
    static bool Decode(const Json& value, Vector& out, DecodeContext& ctx) {
        if (!value.is_array()) {
            ctx.Error("an array of " + FieldCodec<E>::TypeName(), value);
            return false;
        }
        out.clear();
        out.resize(value.size());
        bool ok = true;
        for (size_t i = 0; i < value.size(); ++i) {
            DecodeContext::Key key(ctx, i);
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                ok = FieldCodec<bool>::Decode(value[i], b, ctx) && ok;
                out[i] = b;
            } else {
                DecodeContext::Step step(ctx, [i](void* p) -> void* {
                    auto& v = *static_cast<Vector*>(p);
                    return i < v.size() ? &v[i] : nullptr;
                });
                ok = FieldCodec<E>::Decode(value[i], out[i], ctx) && ok;
            }
        }
        return ok;
    }
    static Json Encode(const Vector& v) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<E>::Encode(e));
        return out;
    }
    static std::string TypeName() { return "vector<" + FieldCodec<E>::TypeName() + ">"; }
};

// --- references to scene objects and components of the same template or scene
template <class T>
bool WriteSceneRef(void* location, SceneObject* object, Component* component) {
    auto& ref = *static_cast<Ref<T>*>(location);
    if constexpr (std::is_same_v<T, SceneObject>) {
        ref = object;
        return object != nullptr;
    } else {
        if (component) {
            T* t = dynamic_cast<T*>(component);
            ref = t;
            return t != nullptr;
        }
        for (const auto& c : object->components())
            if (T* t = dynamic_cast<T*>(c.get())) {
                ref = t;
                return true;
            }
        ref = nullptr;
        return false;
    }
}

template <class T>
struct FieldCodec<Ref<T>> {
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "data references hold scene objects or components");
    static bool Decode(const Json& value, Ref<T>& out, DecodeContext& ctx) {
        out = nullptr;
        if (value.is_null()) return true;
        SceneRefRequest request;
        if (!ReadSceneRef(value, ctx, request)) return false;
        request.writer = &WriteSceneRef<T>;
        request.wantsObject = std::is_same_v<T, SceneObject>;
        request.targetLabel = Label();
        int before = ctx.errorCount();
        ctx.AddSceneRef(request);
        return ctx.errorCount() == before;
    }
    static Json Encode(const Ref<T>& ref) {
        T* t = ref.Get();
        if constexpr (std::is_same_v<T, SceneObject>) {
            return EncodeSceneRef(t, nullptr);
        } else {
            return EncodeSceneRef(t ? t->sceneObject() : nullptr, t);
        }
    }
    static std::string TypeName() { return "Ref<" + Label() + ">"; }
    static std::string Label() {
        if constexpr (std::is_same_v<T, SceneObject>) return "SceneObject";
        return TypeLabelOf(typeid(T));
    }
};

// --- data assets (T*) and other modules' resources (const T*)
template <class T>
struct FieldCodec<T*> {
    using Base = std::remove_const_t<T>;
    static constexpr bool kAsset = std::is_base_of_v<Asset, Base>;
    static_assert(kAsset || std::is_const_v<T>,
                  "pointer fields hold data assets (T derives engine::Asset) or resources (const T*)");

    static bool Decode(const Json& value, T*& out, DecodeContext& ctx) {
        out = nullptr;
        if (value.is_null()) return true;
        int before = ctx.errorCount();
        if constexpr (kAsset) {
            Asset* a = DecodeAssetRef(value, ctx, typeid(Base));
            out = dynamic_cast<Base*>(a);
            if (a && !out) ReportAssetTypeMismatch(ctx, *a, typeid(Base));
        } else {
            out = static_cast<T*>(DecodeResourceRef(value, ctx, typeid(Base)));
        }
        return ctx.errorCount() == before;
    }
    static Json Encode(T* value) {
        if constexpr (kAsset)
            return EncodeAssetRef(value);
        else
            return EncodeResourceRef(value, typeid(Base));
    }
    static std::string TypeName() {
        if constexpr (kAsset)
            return "asset " + TypeLabelOf(typeid(Base));
        else {
            const std::string& kind = ResourceKindOf(typeid(Base));
            return kind.empty() ? "resource " + TypeLabelOf(typeid(Base)) : kind;
        }
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static bool Decode(const Json& value, TemplateRef& out, DecodeContext& ctx);
    static Json Encode(const TemplateRef& ref);
    static std::string TypeName() { return "template"; }
};

template <>
struct FieldCodec<Callback> {
    static bool Decode(const Json& value, Callback& out, DecodeContext& ctx);
    static Json Encode(const Callback& callback);
    static std::string TypeName() { return "Callback"; }
};

}  // namespace engine

namespace engine {

// --- decoding the fields of registered types (assets, records, components)

// Decodes every member of `value` (an object) into the fields of `owner`, skipping the keys
// in `skip`; unknown members are reported. False when anything was reported.
bool DecodeFields(const TypeInfo& type, void* owner, const Json& value, DecodeContext& ctx,
                  std::initializer_list<std::string_view> skip = {});
// Decodes one field's value for later Apply (templates); nullptr when it was rejected.
std::unique_ptr<FieldValue> DecodeFieldValue(const FieldInfo& field, const Json& value, DecodeContext& ctx);
void ReportUnknownField(DecodeContext& ctx, const TypeInfo& type, const std::string& key);
// "Level/Enemy/Body": the names from the scene root down.
std::string HierarchyPath(const SceneObject* object);

}  // namespace engine
