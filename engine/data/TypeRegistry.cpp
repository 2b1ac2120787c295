/*
 * Holds the registered types and answers questions about them by name, by C++ type or by live
 * component. Enter creates one TypeInfo per type, and both lookup maps point at the objects that
 * types_ owns. Calling a method or inspecting a component first finds its TypeInfo, then converts
 * the component to the pointer its accessors expect. Registration has to come before such lookups,
 * because an unknown type is not added on demand.
 */
#include "engine/data/TypeRegistry.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/data/Asset.h"
#include "engine/scene/Component.h"

namespace engine {

// An explicit null counts as not given, the same as a missing key.
bool FieldInfo::GivenIn(const Json& fields) const {
    auto it = fields.find(name_);
    return it != fields.end() && !it->is_null();
}

const char* MethodArgKindName(MethodArg::Kind kind) {
    switch (kind) {
        case MethodArg::Kind::None:
            return "no argument";
        case MethodArg::Kind::Bool:
            return "true or false";
        case MethodArg::Kind::Int:
            return "an integer";
        case MethodArg::Kind::Float:
            return "a number";
        case MethodArg::Kind::String:
            return "a string";
    }
    return "?";
}

// A type is itself, and beyond that only links made with Reflect's Base<B>() count, not C++
// inheritance as such. Comparing addresses is enough because each type has one TypeInfo.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

// Compares by identity, not by name. An inherited field has its own wrapper in the derived type,
// so passing the base's FieldInfo gives -1.
int TypeInfo::FieldIndex(const FieldInfo* field) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].get() == field) return int(i);
    return -1;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : fields_) names.push_back(f->name());
    return names;
}

// No walk up base_ is needed, since inherited methods were copied into this list as wrappers.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const auto& m : methods_)
        if (m->name() == name) return m.get();
    return nullptr;
}

std::vector<std::string> TypeInfo::MethodNames() const {
    std::vector<std::string> names;
    for (const auto& m : methods_) names.push_back(m->name());
    return names;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    assert(createComponent_ && "CreateComponent on a type that cannot be created; check CanCreate()");
    return createComponent_();
}

std::unique_ptr<Asset> TypeInfo::CreateAsset() const {
    assert(createAsset_ && "CreateAsset on a type that cannot be created; check CanCreate()");
    return createAsset_();
}

// Properties are read through their getters, so any side effect of a getter happens here.
Json TypeInfo::ReadFields(const void* owner) const {
    Json out = Json::object();
    for (const auto& f : fields_) out[f->name()] = f->Read(owner);
    return out;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// A non-empty typeName() is tried first; if it is empty or not registered, the dynamic C++ type
// decides. That match is exact: an unregistered class is not found through its registered base.
const TypeInfo* TypeRegistry::FindFor(const Component& c) const {
    if (*c.typeName())
        if (const TypeInfo* t = Find(std::string_view(c.typeName()))) return t;
    return Find(std::type_index(typeid(c)));
}

std::vector<std::string> TypeRegistry::Names(TypeKind kind) const {
    std::vector<std::string> names;
    for (const auto& t : types_)
        if (t->kind_ == kind) names.push_back(t->name_);
    return names;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& t : types_) all.push_back(t.get());
    return all;
}

TypeInfo& TypeRegistry::Enter(std::string name, std::type_index type, TypeKind kind, bool& created) {
    auto byType = byType_.find(type);
    auto byName = byName_.find(name);
    // The type decides whether this is a repeat; the name is only checked against the first
    // registration.
    if (byType != byType_.end()) {
        assert(byType->second->name_ == name && "a type is registered again under another name");
        created = false;
        return *byType->second;
    }
    assert(byName == byName_.end() && "two types are registered under the same name");
    (void)byName;
    auto info = std::make_unique<TypeInfo>();
    info->name_ = std::move(name);
    info->type_ = type;
    info->kind_ = kind;
    // Taken before the move empties info. Moving the unique_ptr does not move the TypeInfo, so the
    // maps and callers can keep this address while types_ grows.
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[raw->name_] = raw;
    byType_.emplace(type, raw);
    created = true;
    return *raw;
}

// Kinds must match exactly, with no conversion: an Int argument of 3 is refused by a method that
// takes a Float. Both failures are logged and return false without calling anything.
bool CallMethod(Component& component, std::string_view method, const MethodArg& arg) {
    const TypeInfo* type = TypeRegistry::Get().FindFor(component);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        Log::Error("CallMethod: " + std::string(type ? type->name() : "an unregistered component") +
                   " has no method '" + std::string(method) + "'");
        return false;
    }
    if (m->argKind() != arg.kind) {
        Log::Error("CallMethod: " + type->name() + "." + m->name() + " takes " + MethodArgKindName(m->argKind()));
        return false;
    }
    // Invoke expects a pointer to the registered type, which may differ from the Component
    // address, so it is converted first.
    m->Invoke(type->FromComponent(&component), arg);
    return true;
}

// An unregistered component gives an empty object, which looks the same as a registered one
// without fields.
Json InspectComponent(const Component& component) {
    const TypeInfo* type = TypeRegistry::Get().FindFor(component);
    return type ? type->ReadFields(type->FromComponent(&component)) : Json::object();
}

}  // namespace engine
