// AnimationEventRegistry: which component methods an animation event may call, by name. An
// event {"time": 0.4, "function": "Footstep"} calls every method registered as "Footstep" on the
// enabled components of the animator's object whose type matches:
//
//     engine::AnimationEventRegistry::Register<EnemyController>("Footstep", &EnemyController::Footstep);
//
// A method takes no argument, or the event's float, int or string parameter. Components that
// implement AnimationEventListener receive every event as well. Registrations add up: register
// each (type, method) once, at start-up.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"

namespace engine {

class Component;

class AnimationEventRegistry {
public:
    // Calls the method when the component is a T; returns whether it was one.
    using Handler = std::function<bool(Component&, const AnimationEvent&)>;

    static void Register(std::string function, Handler handler);

    template <class T>
    static void Register(std::string function, void (T::*method)()) {
        Register(std::move(function), Wrap<T>([method](T& t, const AnimationEvent&) { (t.*method)(); }));
    }
    template <class T>
    static void Register(std::string function, void (T::*method)(float)) {
        Register(std::move(function),
                 Wrap<T>([method](T& t, const AnimationEvent& e) { (t.*method)(e.floatParameter); }));
    }
    template <class T>
    static void Register(std::string function, void (T::*method)(int)) {
        Register(std::move(function),
                 Wrap<T>([method](T& t, const AnimationEvent& e) { (t.*method)(e.intParameter); }));
    }
    template <class T>
    static void Register(std::string function, void (T::*method)(std::string_view)) {
        Register(std::move(function),
                 Wrap<T>([method](T& t, const AnimationEvent& e) { (t.*method)(e.stringParameter); }));
    }

    // Calls the handlers of e.function that match the component; true when one did.
    static bool Dispatch(Component& component, const AnimationEvent& e);

private:
    template <class T, class Call>
    static Handler Wrap(Call call) {
        return [call](Component& c, const AnimationEvent& e) {
            T* t = dynamic_cast<T*>(&c);
            if (t) call(*t, e);
            return t != nullptr;
        };
    }
};

}  // namespace engine
