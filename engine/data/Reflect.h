// Registering a type with the data layer. From an explicit registration function (never a
// static initialiser: a static library drops those):
//     engine::Reflect<Gun>("Gun")
//         .Field("shootingInterval", &Gun::shootingInterval)
//         .Property("isTrigger", &Gun::isTrigger, &Gun::SetIsTrigger)
//         .Method("Shot", &Gun::Shot);
//     engine::Reflect<Pistol>("Pistol").Base<Gun>().Field("spread", &Pistol::spread);
// The kind follows the base class: engine::Component (created by templates), engine::Asset
// (one JSON file each), anything else a plain record (a field value). A base must be
// registered before the types that name it in Base<B>(), which copies its fields and methods.
// Registering a type again is harmless: the second registration changes nothing.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/data/FieldCodec.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

namespace reflect_detail {

// Reads and writes one data member of T through a pointer to member. The owner arrives as void*
// and must have been made from a T*: the cast back does no adjustment, so a pointer to another
// class of the hierarchy could be off by an offset.
template <class T, class F>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, F T::*member) : FieldInfo(std::move(name)), member_(member) {}
    std::string TypeName() const override { return FieldCodec<F>::TypeName(); }
    bool isProperty() const override { return false; }
    Json Read(const void* owner) const override {
        return FieldCodec<F>::Encode(static_cast<const T*>(owner)->*member_);
    }
    bool DecodeInto(void* owner, const Json& value, DecodeContext& ctx) const override {
        // Decoded over a copy so that a rejected value leaves the field as it was.
        F decoded = static_cast<T*>(owner)->*member_;
        if (!FieldCodec<F>::Decode(value, decoded, ctx)) return false;
        static_cast<T*>(owner)->*member_ = std::move(decoded);
        return true;
    }
    // There is no owner here, so decoding starts from the box's initial value and not from the
    // field's current one, as in DecodeInto.
    std::unique_ptr<FieldValue> DecodeValue(const Json& value, DecodeContext& ctx) const override {
        auto box = std::make_unique<TypedFieldValue<F>>();
        if (!FieldCodec<F>::Decode(value, box->value, ctx)) return nullptr;
        return box;
    }
    // The cast is unchecked: value must come from DecodeValue of a field with the same F. It is
    // copied, not moved, so one decoded value can be applied to many owners.
    void Apply(void* owner, const FieldValue& value) const override {
        static_cast<T*>(owner)->*member_ = static_cast<const TypedFieldValue<F>&>(value).value;
    }
    void* Address(void* owner) const override { return &(static_cast<T*>(owner)->*member_); }

private:
    F T::*member_;
};

// Finds a property's value type from its setter. The primary template has no body, so anything but
// a non-const member function with one parameter fails to compile.
template <class M>
struct SetterTraits;
// decay_t drops const and reference: a setter taking const std::string& gives std::string, which
// can be a local to decode into.
template <class C, class R, class A>
struct SetterTraits<R (C::*)(A)> {
    using Value = std::decay_t<A>;
};
template <class C, class R, class A>
struct SetterTraits<R (C::*)(A) noexcept> {
    using Value = std::decay_t<A>;
};

// Goes through a getter and a setter, so whatever the setter does besides storing also happens
// when data is applied. It runs only after a successful decode.
template <class T, class F, class G, class S>
class PropertyField final : public FieldInfo {
public:
    PropertyField(std::string name, G getter, S setter) : FieldInfo(std::move(name)), get_(getter), set_(setter) {}
    std::string TypeName() const override { return FieldCodec<F>::TypeName(); }
    bool isProperty() const override { return true; }
    Json Read(const void* owner) const override {
        return FieldCodec<F>::Encode(std::invoke(get_, *static_cast<const T*>(owner)));
    }
    bool DecodeInto(void* owner, const Json& value, DecodeContext& ctx) const override {
        F decoded = std::invoke(get_, *static_cast<const T*>(owner));
        if (!FieldCodec<F>::Decode(value, decoded, ctx)) return false;
        std::invoke(set_, *static_cast<T*>(owner), std::move(decoded));
        return true;
    }
    std::unique_ptr<FieldValue> DecodeValue(const Json& value, DecodeContext& ctx) const override {
        auto box = std::make_unique<TypedFieldValue<F>>();
        if (!FieldCodec<F>::Decode(value, box->value, ctx)) return nullptr;
        return box;
    }
    void Apply(void* owner, const FieldValue& value) const override {
        std::invoke(set_, *static_cast<T*>(owner), static_cast<const TypedFieldValue<F>&>(value).value);
    }
    // A property has no storage to point at, so callers must expect nullptr.
    void* Address(void*) const override { return nullptr; }

private:
    G get_;
    S set_;
};

// A field of a registered base B seen from T: converts the owner pointer first.
template <class T, class B>
class BaseField final : public FieldInfo {
public:
    // The required mark is copied once: marking B's field later does not reach T, and Required()
    // on this wrapper leaves B's field alone.
    explicit BaseField(const FieldInfo* inner) : FieldInfo(inner->name()), inner_(inner) {
        if (inner->required()) MarkRequired();
    }
    std::string TypeName() const override { return inner_->TypeName(); }
    bool isProperty() const override { return inner_->isProperty(); }
    Json Read(const void* owner) const override { return inner_->Read(Up(owner)); }
    bool DecodeInto(void* owner, const Json& value, DecodeContext& ctx) const override {
        return inner_->DecodeInto(Up(owner), value, ctx);
    }
    std::unique_ptr<FieldValue> DecodeValue(const Json& value, DecodeContext& ctx) const override {
        return inner_->DecodeValue(value, ctx);
    }
    void Apply(void* owner, const FieldValue& value) const override { inner_->Apply(Up(owner), value); }
    void* Address(void* owner) const override { return inner_->Address(Up(owner)); }

private:
    // void* carries no type, so it is cast back to T first and then to its B part, which can lie
    // at an offset. If B starts 16 bytes into T, an owner at 0x1000 becomes 0x1010.
    static void* Up(void* owner) { return static_cast<B*>(static_cast<T*>(owner)); }
    static const void* Up(const void* owner) { return static_cast<const B*>(static_cast<const T*>(owner)); }
    // Not owned: it belongs to B's TypeInfo, which must outlive this wrapper. B's list holds it by
    // unique_ptr, so growth of that list does not move it.
    const FieldInfo* inner_;
};

// Picks the slot of MethodArg that a parameter of type A is read from. ArgValue must branch the
// same way, or a call would read a slot the kind does not name.
template <class A>
constexpr MethodArg::Kind ArgKindOf() {
    using D = std::decay_t<A>;
    // bool comes first because is_integral_v<bool> is true and it would otherwise be classed as
    // Int.
    if constexpr (std::is_same_v<D, bool>)
        return MethodArg::Kind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return MethodArg::Kind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return MethodArg::Kind::Float;
    else {
        static_assert(std::is_constructible_v<D, const std::string&>,
                      "reflected methods take no argument or one bool, integer, number or string");
        return MethodArg::Kind::String;
    }
}

// Converts the stored argument to the parameter's type: arg.i = 2 becomes the enum value 2. The
// result is a value, so a const std::string& parameter binds to a temporary that lives until the
// call ends.
template <class A>
decltype(auto) ArgValue(const MethodArg& arg) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return arg.b;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return D(arg.i);
    else if constexpr (std::is_floating_point_v<D>)
        return D(arg.f);
    else
        return D(arg.s);
}

template <class M>
struct MethodTraits;
// Each qualifier combination is a distinct member function type and needs its own pair of
// specialisations, without a parameter (Arg is void) and with one.
#define KB_METHOD_TRAITS(QUALIFIERS)                                   \
    template <class C, class R>                                        \
    struct MethodTraits<R (C::*)() QUALIFIERS> {                       \
        static constexpr MethodArg::Kind kArg = MethodArg::Kind::None; \
        using Arg = void;                                              \
    };                                                                 \
    template <class C, class R, class A>                               \
    struct MethodTraits<R (C::*)(A) QUALIFIERS> {                      \
        static constexpr MethodArg::Kind kArg = ArgKindOf<A>();        \
        using Arg = A;                                                 \
    };
KB_METHOD_TRAITS()
KB_METHOD_TRAITS(const)
KB_METHOD_TRAITS(noexcept)
KB_METHOD_TRAITS(const noexcept)
#undef KB_METHOD_TRAITS

template <class T, class M>
class MemberMethod final : public MethodInfo {
public:
    MemberMethod(std::string name, M method) : MethodInfo(std::move(name), MethodTraits<M>::kArg), method_(method) {}
    // The caller must have checked that arg.kind equals argKind(), as CallMethod does, because the
    // slot is read unchecked. The method's return value is dropped.
    void Invoke(void* owner, const MethodArg& arg) const override {
        T& target = *static_cast<T*>(owner);
        using Arg = typename MethodTraits<M>::Arg;
        // This has to be if constexpr: the one-argument call would not compile for a method
        // without a parameter.
        if constexpr (std::is_void_v<Arg>) {
            (void)arg;
            std::invoke(method_, target);
        } else {
            std::invoke(method_, target, ArgValue<Arg>(arg));
        }
    }

private:
    M method_;
};

// Lets a method registered for B run on a T; as in BaseField, the owner is converted to its B part
// first and inner_ stays owned by B's TypeInfo.
template <class T, class B>
class BaseMethod final : public MethodInfo {
public:
    explicit BaseMethod(const MethodInfo* inner) : MethodInfo(inner->name(), inner->argKind()), inner_(inner) {}
    void Invoke(void* owner, const MethodArg& arg) const override {
        inner_->Invoke(static_cast<B*>(static_cast<T*>(owner)), arg);
    }

private:
    const MethodInfo* inner_;
};

}  // namespace reflect_detail

template <class T>
class Reflect {
public:
    explicit Reflect(std::string typeName) {
        // For a type already known created stays false, and the chained calls then do nothing;
        // otherwise a second registration would add its fields twice.
        bool created = false;
        info_ = &TypeRegistry::Get().Enter(std::move(typeName), typeid(T), Kind(), created);
        active_ = created;
        if (created) SetUp();
    }

    // A public data member (of T or of a base of T).
    template <class M, class F>
    Reflect& Field(std::string name, F M::*member) {
        // An inherited member has type F M::* even when written &T::member; the cast below makes
        // it F T::*, which MemberField needs.
        static_assert(std::is_base_of_v<M, T>, "the member belongs to another type");
        if (active_)
            Add(std::make_unique<reflect_detail::MemberField<T, F>>(std::move(name), static_cast<F T::*>(member)));
        return *this;
    }

    // A getter/setter pair (the value type comes from the setter's parameter).
    template <class G, class S>
    Reflect& Property(std::string name, G getter, S setter) {
        using F = typename reflect_detail::SetterTraits<S>::Value;
        if (active_) Add(std::make_unique<reflect_detail::PropertyField<T, F, G, S>>(std::move(name), getter, setter));
        return *this;
    }

    // Marks the field added last as a reference the object cannot work without.
    Reflect& Required() {
        // The last field may be an inherited one if Base<B>() was the last call to add any. A
        // Method() in between does not matter, since methods go into another list.
        assert((!active_ || !info_->fields_.empty()) && "Required() follows the field it marks");
        if (active_) info_->fields_.back()->MarkRequired();
        return *this;
    }

    // A method callable by name: no argument, or one bool, integer, number or string.
    template <class M>
    Reflect& Method(std::string name, M method) {
        if (!active_) return *this;
        assert(!info_->FindMethod(name) && "method registered twice");
        info_->methods_.push_back(std::make_unique<reflect_detail::MemberMethod<T, M>>(std::move(name), method));
        return *this;
    }

    // Inherits the fields and methods B has registered so far.
    template <class B>
    Reflect& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: T must derive from B");
        if (!active_) return *this;
        const TypeInfo* base = TypeRegistry::Get().Find<B>();
        assert(base && "Base<B>(): register B before the types derived from it");
        if (!base) return *this;
        info_->base_ = base;
        // B's list already holds wrappers for the fields of its own base, so wrapping one level
        // here brings in the whole chain.
        for (const auto& f : base->fields()) Add(std::make_unique<reflect_detail::BaseField<T, B>>(f.get()));
        for (const auto& m : base->methods())
            info_->methods_.push_back(std::make_unique<reflect_detail::BaseMethod<T, B>>(m.get()));
        return *this;
    }

    const TypeInfo& info() const { return *info_; }

private:
    // Component is tested before Asset, so a class deriving from both is a Component. SetUp tests
    // in the same order and has to agree.
    static constexpr TypeKind Kind() {
        if constexpr (std::is_base_of_v<Component, T>)
            return TypeKind::Component;
        else if constexpr (std::is_base_of_v<Asset, T>)
            return TypeKind::Asset;
        else
            return TypeKind::Record;
    }
    // Also false when the default constructor is not public. Such a type still registers its
    // fields and can serve as a base, but gets no create function.
    static constexpr bool kCreatable = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;

    void SetUp() {
        if constexpr (std::is_base_of_v<Component, T>) {
            info_->callbackMask_ = CallbackMaskOf<T>();
            // Yields the exact void* that the field and method classes cast back to T*. The cast
            // is unchecked, so the component must really be a T.
            info_->fromComponent_ = [](Component* c) -> void* { return static_cast<T*>(c); };
            if constexpr (kCreatable)
                info_->createComponent_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            info_->fromAsset_ = [](Asset* a) -> void* { return static_cast<T*>(a); };
            if constexpr (kCreatable)
                info_->createAsset_ = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
        }
    }
    // Inherited fields pass through here too, so the assert also catches a field of T that reuses
    // a name taken from B.
    void Add(std::unique_ptr<FieldInfo> field) {
        assert(!info_->FindField(field->name()) && "field registered twice");
        info_->fields_.push_back(std::move(field));
    }

    TypeInfo* info_ = nullptr;
    bool active_ = false;
};

}  // namespace engine
