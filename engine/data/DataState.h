// Internal: what the data layer has loaded for the current data root (the project settings
// and the caches), dropped together when the root changes.
#pragma once

#include "engine/scene/ProjectSettings.h"

namespace engine {

class DataState {
public:
    // The project settings of the data root (defaults until LoadProjectSettings runs).
    static ProjectSettings& Project();
    static bool& ProjectLoaded();
    static void Reset();
};

// Each cache's reset, called by DataState::Reset.
void ResetAssetCache();
void ResetTemplateCache();
void ResetResourceCache();

}  // namespace engine
