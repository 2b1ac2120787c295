#include "engine/data/DataState.h"

namespace engine {

ProjectSettings& DataState::Project() {
    static ProjectSettings project;
    return project;
}

bool& DataState::ProjectLoaded() {
    static bool loaded = false;
    return loaded;
}

void DataState::Reset() {
    // Templates hold asset and resource pointers, so they go first.
    ResetTemplateCache();
    ResetAssetCache();
    ResetResourceCache();
    Project() = ProjectSettings{};
    ProjectLoaded() = false;
}

}  // namespace engine
