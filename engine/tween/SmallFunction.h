// SmallFunction<R(Args...)>: a move-only callable that keeps its target inline when the
// target is at most Capacity bytes (a lambda capturing a few pointers or values), so that
// storing a callback in a pooled tween allocates nothing. Larger targets go to the heap,
// once, when they are stored; calling never allocates.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 32>
class SmallFunction;

template <class R, class... Args, size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallFunction> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    SmallFunction(F&& f) {
        Assign(std::forward<F>(f));
    }
    SmallFunction(SmallFunction&& o) noexcept { MoveFrom(o); }
    SmallFunction& operator=(SmallFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }
    R operator()(Args... args) const { return invoke_(Target(), std::forward<Args>(args)...); }

    void Reset() {
        if (manage_) manage_(Op::Destroy, Target(), nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
        heap_ = nullptr;
    }
    // True when the target lives in the inline buffer (exposed for tests of the pool).
    bool IsInline() const { return !heap_; }

private:
    enum class Op { Destroy, Move };
    using Invoke = R (*)(void*, Args&&...);
    using Manage = void (*)(Op, void* self, void* dst);

    template <class F>
    static constexpr bool kFitsInline =
        sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    template <class F>
    void Assign(F&& f) {
        using T = std::decay_t<F>;
        if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>) {
            if (!f) return;  // a null function pointer is an empty callable
        }
        invoke_ = [](void* t, Args&&... args) -> R { return (*static_cast<T*>(t))(std::forward<Args>(args)...); };
        if constexpr (kFitsInline<T>) {
            ::new (static_cast<void*>(buffer_)) T(std::forward<F>(f));
            heap_ = nullptr;
            manage_ = [](Op op, void* self, void* dst) {
                T* t = static_cast<T*>(self);
                if (op == Op::Move) ::new (dst) T(std::move(*t));
                t->~T();
            };
        } else {
            heap_ = new T(std::forward<F>(f));
            manage_ = [](Op op, void* self, void*) {
                if (op == Op::Destroy) delete static_cast<T*>(self);
            };
        }
    }
    void MoveFrom(SmallFunction& o) {
        if (!o.invoke_) return;
        invoke_ = o.invoke_;
        manage_ = o.manage_;
        if (o.heap_) {
            heap_ = o.heap_;  // the heap target changes hands; nothing is copied
        } else {
            heap_ = nullptr;
            manage_(Op::Move, o.buffer_, buffer_);
        }
        o.invoke_ = nullptr;
        o.manage_ = nullptr;
        o.heap_ = nullptr;
    }
    void* Target() const { return heap_ ? heap_ : const_cast<unsigned char*>(buffer_); }

    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    Invoke invoke_ = nullptr;
    Manage manage_ = nullptr;
    void* heap_ = nullptr;
};

}  // namespace engine
