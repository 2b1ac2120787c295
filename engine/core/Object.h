// Base of everything a Ref<T> can point at (scene objects and components). Each object owns
// a small liveness token; the token outlives the object while Refs hold it, so a Ref can tell
// a destroyed target from a live one without touching freed memory.
#pragma once

#include <cstdint>

namespace engine {

class LiveToken {
public:
    bool alive = true;
    uint32_t refs = 1;  // the object's own reference plus one per Ref

    void Acquire() { ++refs; }
    void Release() {
        if (--refs == 0) delete this;
    }
};

class Object {
public:
    Object() : token_(new LiveToken) {}
    virtual ~Object() {
        token_->alive = false;
        token_->Release();
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    LiveToken* liveToken() const { return token_; }
    // Unique for the life of the program (never reused), for keys and debug output.
    uint64_t instanceId() const { return instanceId_; }

private:
    LiveToken* token_;
    uint64_t instanceId_ = NextInstanceId();
    static uint64_t NextInstanceId() {
        static uint64_t next = 1;
        return next++;
    }
};

}  // namespace engine
