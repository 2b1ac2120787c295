#include "engine/data/internal/DataState.h"

#include "engine/scene/Engine.h"

namespace engine {

const ProjectSettings& DataState::Project() {
    static const ProjectSettings kDefaults;
    return Engine::Exists() ? Engine::Get().project() : kDefaults;
}

void DataState::Reset() {
    // Templates hold asset and resource pointers, so they go first.
    ResetTemplateCache();
    ResetAssetCache();
    ResetResourceCache();
}

}  // namespace engine
