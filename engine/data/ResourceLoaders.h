// The hook through which other modules make their resources (sprites, meshes, materials,
// audio clips, animation controllers) loadable from data. A module registers one loader per
// resource type under a kind name:
//     engine::RegisterResourceLoader<Sprite>("sprite", [](const std::string& path) { ... });
// and a field of type `const Sprite*` then reads {"sprite": "sprites/ui/button.svg"}.
// A loader receives the data path as written, returns the resource (owned by its module and
// alive for the rest of the program) or nullptr; it may take a second `std::string& why`
// parameter to say why it failed. A loader that gives a stand-in for a file it could not load
// (a placeholder sprite, a silent clip) returns the stand-in and sets why: the reference is then
// reported as an error like a failed one, and the stand-in used. The data layer calls it once
// per path and keeps the result.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace engine {

using ResourceLoadFn = std::function<const void*(const std::string& path, std::string& why)>;

void RegisterResourceLoader(std::type_index type, std::string kind, ResourceLoadFn load);

template <class T, class Fn>
void RegisterResourceLoader(std::string kind, Fn fn) {
    if constexpr (std::is_invocable_v<Fn&, const std::string&, std::string&>) {
        RegisterResourceLoader(typeid(T), std::move(kind), [fn](const std::string& p, std::string& why) -> const void* {
            return static_cast<const T*>(fn(p, why));
        });
    } else {
        RegisterResourceLoader(typeid(T), std::move(kind), [fn](const std::string& p, std::string&) -> const void* {
            return static_cast<const T*>(fn(p));
        });
    }
}

// The kind registered for a type ("sprite"), or "" when no loader is registered.
const std::string& ResourceKindOf(std::type_index type);

// The resource at a data path through the registered loader (cached); nullptr when it cannot
// be loaded, with why set (why is also set for a stand-in). Reports nothing itself.
const void* LoadResourceQuiet(std::type_index type, const std::string& path, std::string& why);
// The data path a loaded resource came from ("" when unknown).
const std::string& ResourcePathOf(const void* resource);

// For code: the resource at a path, or nullptr (reported once per path).
const void* LoadResourceReported(std::type_index type, const std::string& path);
template <class T>
const T* LoadResource(const std::string& path) {
    return static_cast<const T*>(LoadResourceReported(typeid(T), path));
}

}  // namespace engine
