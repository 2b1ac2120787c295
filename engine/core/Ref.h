// Ref<T>: a reference to a scene object or component that turns false once its target is
// destroyed (like an empty one). Use it for every pointer kept across frames. Test it (or use
// Get()) where the target may be gone: -> and * on a dead or empty Ref stop the program with a
// message naming T, in every build.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// Logs "Ref<T>: dereferenced while empty or destroyed" and aborts; `signature` is the
// __PRETTY_FUNCTION__ of a Ref<T> member, which spells T.
[[noreturn]] void StopOnDeadRef(const char* signature);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(const Ref& o) : ptr_(o.ptr_), token_(o.token_) {
        if (token_) token_->Acquire();
    }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), token_(o.token_) {
        o.ptr_ = nullptr;
        o.token_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.Get());
    }
    ~Ref() {
        if (token_) token_->Release();
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) Reset(o.Get());
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            if (token_) token_->Release();
            ptr_ = o.ptr_;
            token_ = o.token_;
            o.ptr_ = nullptr;
            o.token_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    // The target, or nullptr when empty or destroyed.
    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Target(); }
    T& operator*() const { return *Target(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    // A Ref to the same target seen as U (empty when it is not a U).
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    // A broken contract, not bad data: the caller should have tested the Ref. Stopping here
    // names the type, where a null pointer would crash later with no message.
    T* Target() const {
        T* target = Get();
        if (!target) [[unlikely]]
            detail::StopOnDeadRef(__PRETTY_FUNCTION__);
        return target;
    }

    void Reset(T* target) {
        LiveToken* t = target ? static_cast<const Object*>(target)->liveToken() : nullptr;
        if (t) t->Acquire();
        if (token_) token_->Release();
        ptr_ = target;
        token_ = t;
    }

    T* ptr_ = nullptr;
    LiveToken* token_ = nullptr;
};

// True when the Ref's target is alive (reads better at call sites than a bool conversion).
template <class T>
bool IsAlive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace engine
