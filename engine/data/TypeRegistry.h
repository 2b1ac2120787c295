// The reflection registry: every type that data can name (components, data assets, plain
// records) with its fields and methods. Filled by Reflect<T> from explicit registration
// functions (never static initialisers); read by the loaders, the data validator and debug
// inspection.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

class Component;
class Asset;
class DecodeContext;

enum class TypeKind { Component, Asset, Record };

// A decoded field value kept by a compiled template and copied into every instance.
struct FieldValue {
    virtual ~FieldValue() = default;
};
template <class F>
struct TypedFieldValue final : FieldValue {
    F value{};
};

// One field of a registered type. `owner` is always a pointer to the registered type itself
// (see TypeInfo::FromComponent / FromAsset); inherited fields convert it to their base.
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;

    const std::string& name() const { return name_; }
    // "float", "vector<Vec3>", "Ref<Animator>", "asset Settings"...
    virtual std::string TypeName() const = 0;
    // True for a getter/setter pair (set through the setter; cannot hold scene references).
    virtual bool isProperty() const = 0;
    // The field's current value in the data form.
    virtual Json Read(const void* owner) const = 0;
    // Decodes straight into an object (assets, records). False when the value was rejected.
    virtual bool DecodeInto(void* owner, const Json& value, DecodeContext& ctx) const = 0;
    // Decodes into a value to be applied to many objects later (templates).
    virtual std::unique_ptr<FieldValue> DecodeValue(const Json& value, DecodeContext& ctx) const = 0;
    virtual void Apply(void* owner, const FieldValue& value) const = 0;
    // The field's storage, or nullptr for a property.
    virtual void* Address(void* owner) const = 0;
    // A reference the object cannot work without: loading and --check-data report it when the
    // data leaves it empty (Reflect<T>::Required()).
    bool required() const { return required_; }
    void MarkRequired() { required_ = true; }
    // Whether `fields` (a component's, an asset's or an override's members) gives this field a
    // value; null gives none.
    bool GivenIn(const Json& fields) const;

private:
    std::string name_;
    bool required_ = false;
};

// A constant argument wired in data for a one-argument method.
struct MethodArg {
    enum class Kind { None, Bool, Int, Float, String };
    Kind kind = Kind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
};
const char* MethodArgKindName(MethodArg::Kind kind);

class MethodInfo {
public:
    MethodInfo(std::string name, MethodArg::Kind arg) : name_(std::move(name)), arg_(arg) {}
    virtual ~MethodInfo() = default;
    const std::string& name() const { return name_; }
    MethodArg::Kind argKind() const { return arg_; }
    // owner as for FieldInfo; the argument must be of argKind().
    virtual void Invoke(void* owner, const MethodArg& arg) const = 0;

private:
    std::string name_;
    MethodArg::Kind arg_;
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    TypeKind kind() const { return kind_; }
    std::type_index type() const { return type_; }
    const TypeInfo* base() const { return base_; }
    // This type or one of its registered bases (Reflect<T>::Base<B>()).
    bool IsA(const TypeInfo& other) const;

    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    int FieldIndex(const FieldInfo* field) const;
    std::vector<std::string> FieldNames() const;
    const std::vector<std::unique_ptr<MethodInfo>>& methods() const { return methods_; }
    const MethodInfo* FindMethod(std::string_view name) const;
    std::vector<std::string> MethodNames() const;

    // Components: the per-frame callbacks the type overrides (CallbackMaskOf<T>).
    uint32_t callbackMask() const { return callbackMask_; }
    // False for abstract types and types without a default constructor.
    bool CanCreate() const { return createComponent_ || createAsset_; }
    std::unique_ptr<Component> CreateComponent() const;
    std::unique_ptr<Asset> CreateAsset() const;
    void* FromComponent(Component* c) const { return fromComponent_(c); }
    const void* FromComponent(const Component* c) const { return fromComponent_(const_cast<Component*>(c)); }
    void* FromAsset(Asset* a) const { return fromAsset_(a); }

    // Every field read as JSON: {"speed": 3, ...}.
    Json ReadFields(const void* owner) const;

private:
    template <class T>
    friend class Reflect;
    friend class TypeRegistry;

    std::string name_;
    TypeKind kind_ = TypeKind::Record;
    std::type_index type_ = typeid(void);
    const TypeInfo* base_ = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<std::unique_ptr<MethodInfo>> methods_;
    uint32_t callbackMask_ = 0;
    std::unique_ptr<Component> (*createComponent_)() = nullptr;
    std::unique_ptr<Asset> (*createAsset_)() = nullptr;
    void* (*fromComponent_)(Component*) = nullptr;
    void* (*fromAsset_)(Asset*) = nullptr;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of a live component (by its dynamic type).
    const TypeInfo* FindFor(const Component& c) const;
    std::vector<std::string> Names(TypeKind kind) const;
    std::vector<const TypeInfo*> All() const;

    // Used by Reflect<T>: the entry for T, created when new. `created` tells whether it was.
    TypeInfo& Enter(std::string name, std::type_index type, TypeKind kind, bool& created);

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Calls a reflected method of a component by name (animation events, editor-wired calls).
// False, with an error line, when the component's type has no such method.
bool CallMethod(Component& component, std::string_view method, const MethodArg& arg = {});
// Every field of a component read as JSON (debug inspection); {} for unregistered types.
Json InspectComponent(const Component& component);

}  // namespace engine
