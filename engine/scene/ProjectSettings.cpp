/*
 * Converts layer names to numbers and bit masks by reading the current engine's project table on
 * each call, so results follow whatever that table holds now.
 */
#include "engine/scene/ProjectSettings.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    const auto& layers = Engine::Get().project().layers;
    // Unnamed slots are skipped, so an empty name gives -1; with duplicate names the lowest index
    // wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (!layers[size_t(i)].empty() && layers[size_t(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string kNone;
    if (layer < 0 || layer >= kLayerCount) return kNone;
    return Engine::Get().project().layers[size_t(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask: unknown layer '" + std::string(n) + "'");
            continue;
        }
        // The unsigned 1 keeps the shift for layer 31 well defined; layers 0 and 3 give 1 | 8 = 9.
        mask |= 1u << layer;
    }
    return mask;
}

uint32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& n : names) mask |= GetMask({std::string_view(n)});
    return mask;
}

}  // namespace engine
