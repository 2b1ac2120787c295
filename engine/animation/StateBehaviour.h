// StateBehaviour: code attached to an animator state in data ({"type": "StabNotifier", ...}),
// told when its state is entered, updated and exited. Each animator gets its own instances,
// made when the animator binds its controller. Types are registered once by name:
//
//     engine::StateBehaviour::Register<StabNotifier>("StabNotifier");
//
// When a state is entered: OnStateEnter. Each animator update while the state plays (also while
// it fades out): OnStateUpdate. OnStateExit when the state stops contributing to the pose: at
// once on a cut (before the next state's OnStateEnter), at the end of the crossfade otherwise
// (after the next state's OnStateEnter), or when a crossfade out of it is interrupted.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Animator;

struct AnimatorStateInfo {
    std::string_view name;     // the state's name
    int index = -1;            // the state's index in its controller
    float normalizedTime = 0;  // seconds in the state / clip length (grows past 1; loops count whole)
    float length = 0;          // clip length in seconds
    float speed = 1;           // the state's speed multiplier
    bool loop = false;
};

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    // Reads the behaviour's fields from its data object (everything but "type"). Return false
    // with a short message in `error` for a field that is wrong; unknown fields may be ignored.
    // Loading a controller also calls it on a throw-away instance to check the data, so it
    // must not touch anything but the instance.
    virtual bool Configure(const nlohmann::json& /*fields*/, std::string& /*error*/) { return true; }

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

    using Factory = std::function<std::unique_ptr<StateBehaviour>()>;
    // Registering a name twice replaces the first factory.
    static void Register(std::string name, Factory factory);
    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), [] { return std::unique_ptr<StateBehaviour>(std::make_unique<T>()); });
    }
    static bool IsRegistered(std::string_view name);
    // A new instance of the named type, or nullptr when the name is not registered.
    static std::unique_ptr<StateBehaviour> Create(std::string_view name);
};

}  // namespace engine
