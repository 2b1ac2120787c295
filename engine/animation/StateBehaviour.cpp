/*
 * Keeps one program-wide map from type name to factory, which Register() fills and Create() calls
 * for each new instance.
 */
#include "engine/animation/StateBehaviour.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, StateBehaviour::Factory, std::less<>>& Factories() {
    // Built on first use, so a Register() call during another file's static initialization still
    // finds a constructed map.
    static std::map<std::string, StateBehaviour::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void StateBehaviour::Register(std::string name, Factory factory) { Factories()[std::move(name)] = std::move(factory); }

bool StateBehaviour::IsRegistered(std::string_view name) { return Factories().find(name) != Factories().end(); }

std::unique_ptr<StateBehaviour> StateBehaviour::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

}  // namespace engine
