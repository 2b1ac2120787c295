/*
 * Keeps one process-wide table of loaders by type and caches what they return by kind and path. A
 * quiet load runs the loader on a cache miss and hands back the resource with its reason; the
 * reported load wraps it and turns a non-empty reason or a null result into a data error, once per
 * kind and path. Resources are held as plain pointers and never freed here.
 */
#include "engine/data/ResourceLoaders.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/data/DataError.h"
#include "engine/data/DataPaths.h"
#include "engine/data/internal/DataState.h"

namespace engine {
namespace {

struct Loader {
    std::string kind;
    ResourceLoadFn load;
};

struct Loaded {
    const void* resource = nullptr;
    std::string why;
};

struct ResourceState {
    std::unordered_map<std::type_index, Loader> loaders;
    std::map<std::pair<std::string, std::string>, Loaded> cache;  // (kind, path)
    std::unordered_map<const void*, std::string> paths;
    std::unordered_set<std::string> reported;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

}  // namespace

void RegisterResourceLoader(std::type_index type, std::string kind, ResourceLoadFn load) {
    // Registering a type again replaces its loader, but results already cached under the same kind
    // are still served until ResetResourceCache.
    State().loaders[type] = Loader{std::move(kind), std::move(load)};
}

const std::string& ResourceKindOf(std::type_index type) {
    static const std::string kNone;
    auto it = State().loaders.find(type);
    return it == State().loaders.end() ? kNone : it->second.kind;
}

const void* LoadResourceQuiet(std::type_index type, const std::string& path, std::string& why) {
    ResourceState& s = State();
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        why = "no resource loader is registered for this type";
        return nullptr;
    }
    auto key = std::make_pair(loader->second.kind, path);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) {
        Loaded loaded;
        loaded.resource = loader->second.load(path, loaded.why);
        // A failed load must carry a reason, since the error line quotes it.
        if (!loaded.resource && loaded.why.empty())
            loaded.why = "the " + loader->second.kind + " loader could not load it";
        if (loaded.resource) s.paths[loaded.resource] = path;
        // Failures are cached too, so a bad path does not run its loader again before a reset.
        it = s.cache.emplace(key, std::move(loaded)).first;
    }
    why = it->second.why;
    return it->second.resource;
}

const std::string& ResourcePathOf(const void* resource) {
    static const std::string kNone;
    auto it = State().paths.find(resource);
    return it == State().paths.end() ? kNone : it->second;
}

const void* LoadResourceReported(std::type_index type, const std::string& path) {
    std::string why;
    const void* r = LoadResourceQuiet(type, path, why);
    // The insert comes last so that only problem loads are remembered; it is false for a repeat,
    // which silences the second report.
    if ((!r || !why.empty()) && State().reported.insert(ResourceKindOf(type) + ":" + path).second) {
        std::string kind = ResourceKindOf(type);
        ReportDataError({DataPaths::Display(path), "", "a loadable " + (kind.empty() ? std::string("resource") : kind),
                         "\"" + path + "\" (" + why + ")"});
    }
    return r;
}

// Loaders stay registered; the next load of each path calls its loader again and may report its
// error again.
void ResetResourceCache() {
    ResourceState& s = State();
    s.cache.clear();
    s.paths.clear();
    s.reported.clear();
}

}  // namespace engine
