// Slot<Args...>: an ordered multicast callback. Raising calls the handlers that were
// subscribed when the raise began, in subscription order. The handler list is copy-on-write
// while a raise holds it, so a handler may add or remove handlers (itself included); otherwise
// it changes in place, and its room grows ahead, so hooking and unhooking pooled objects
// allocates nothing once the list has grown. Raising allocates nothing. Handlers bound to an
// engine::Object are skipped once that object is destroyed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

using SlotToken = uint64_t;

template <class... Args>
class Slot {
public:
    Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // Adds obj->method; adding the same pair twice calls it twice, as the platform does.
    template <class T, class M>
    void Add(T* obj, M method) {
        Handler h;
        h.object = obj;
        StoreMethod(h, method);
        if constexpr (std::is_base_of_v<Object, T>) h.life = Ref<const Object>(obj);
        h.invoke = &CallMethod<T, M>;  // a std::function of object and method would be on the heap
        Append(std::move(h));
    }
    // Removes the first handler added for obj->method; false if there is none.
    template <class T, class M>
    bool Remove(T* obj, M method) {
        Handler probe;
        StoreMethod(probe, method);
        return RemoveWhere([&](const Handler& h) {
            return h.object == obj && h.hasMethod && std::memcmp(h.method, probe.method, sizeof h.method) == 0;
        });
    }
    // Adds a function; keep the token to remove it.
    SlotToken Add(std::function<void(Args...)> fn) {
        Handler h;
        h.call = std::move(fn);
        SlotToken token = h.token;
        Append(std::move(h));
        return token;
    }
    bool Remove(SlotToken token) {
        return RemoveWhere([&](const Handler& h) { return h.token == token; });
    }
    void Clear() { handlers_.reset(); }

    void Raise(Args... args) const {
        if (!handlers_) return;
        std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;  // held: changes meanwhile copy
        for (const Handler& h : *snapshot) {
            if (h.life.has_value() && !*h.life) continue;
            if (h.invoke)
                h.invoke(h, args...);
            else
                h.call(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    bool IsEmpty() const { return Count() == 0; }

private:
    struct Handler {
        SlotToken token = NextToken();
        const void* object = nullptr;
        bool hasMethod = false;
        unsigned char method[2 * sizeof(void*)] = {};
        std::optional<Ref<const Object>> life;
        void (*invoke)(const Handler&, Args...) = nullptr;  // a method's call
        std::function<void(Args...)> call;                  // a function's
    };
    static constexpr size_t kFirstRoom = 4;

    template <class T, class M>
    static void CallMethod(const Handler& h, Args... args) {
        M method;
        std::memcpy(&method, h.method, sizeof(M));
        (static_cast<T*>(const_cast<void*>(h.object))->*method)(args...);
    }

    static SlotToken NextToken() {
        static SlotToken next = 1;
        return next++;
    }
    template <class M>
    static void StoreMethod(Handler& h, M method) {
        static_assert(sizeof(M) <= sizeof(h.method), "method pointer too large");
        std::memcpy(h.method, &method, sizeof(M));
        h.hasMethod = true;
    }
    // The list to change: this one when no raise holds it, else a copy the raise does not see.
    std::vector<Handler>& Writable(size_t room) {
        if (handlers_ && handlers_.use_count() == 1) {
            if (handlers_->capacity() < room) handlers_->reserve(2 * room);
            return *handlers_;
        }
        auto next = std::make_shared<std::vector<Handler>>();
        next->reserve(std::max(kFirstRoom, 2 * room));
        if (handlers_) *next = *handlers_;
        handlers_ = std::move(next);
        return *handlers_;
    }
    void Append(Handler&& h) { Writable(Count() + 1).push_back(std::move(h)); }
    template <class Pred>
    bool RemoveWhere(Pred pred) {
        if (!handlers_) return false;
        for (size_t i = 0; i < handlers_->size(); ++i) {
            if (!pred((*handlers_)[i])) continue;
            std::vector<Handler>& list = Writable(handlers_->size());
            list.erase(list.begin() + long(i));
            return true;
        }
        return false;
    }

    std::shared_ptr<std::vector<Handler>> handlers_;
};

}  // namespace engine
