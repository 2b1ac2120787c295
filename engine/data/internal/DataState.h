// Internal: what the data layer has loaded for the current data root (the caches), dropped
// together when the root changes, and where it reads the project settings from.
#pragma once

#include "engine/scene/ProjectSettings.h"

namespace engine {

class DataState {
public:
    // The project settings templates resolve tags and layers against: the engine's own copy
    // (Engine::project(), filled by LoadProjectSettings), or the defaults while no engine exists.
    static const ProjectSettings& Project();
    static void Reset();
};

// Each cache's reset, called by DataState::Reset.
void ResetAssetCache();
void ResetTemplateCache();
void ResetResourceCache();

}  // namespace engine
