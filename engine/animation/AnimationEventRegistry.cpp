/*
 * Keeps one process-wide table from event name to handlers. Register appends to a name's list, and
 * Dispatch offers the component to every handler on it.
 */
#include "engine/animation/AnimationEventRegistry.h"

#include <map>
#include <vector>

namespace engine {
namespace {

std::map<std::string, std::vector<AnimationEventRegistry::Handler>, std::less<>>& Handlers() {
    static std::map<std::string, std::vector<AnimationEventRegistry::Handler>, std::less<>> handlers;
    return handlers;
}

}  // namespace

void AnimationEventRegistry::Register(std::string function, Handler handler) {
    Handlers()[std::move(function)].push_back(std::move(handler));
}

bool AnimationEventRegistry::Dispatch(Component& component, const AnimationEvent& e) {
    auto it = Handlers().find(std::string_view(e.function));
    if (it == Handlers().end()) return false;
    bool handled = false;
    // The call stands left of ||, so an earlier match does not stop later handlers from running.
    for (const Handler& h : it->second) handled = h(component, e) || handled;
    return handled;
}

}  // namespace engine
