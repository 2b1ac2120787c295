// Start-up of the data layer, called by the app (and by tests) after the Engine exists and
// every type is registered (engine/EngineTypes.h, then the game's registrations).
#pragma once

#include <filesystem>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

class Scene;

// Makes `root` the data root, loads project.json into the engine's ProjectSettings and
// installs the scene loader. False when project.json is missing or bad; errors (also logged)
// are copied to *errors when given.
bool InitData(const std::filesystem::path& root, std::vector<DataError>* errors = nullptr);

// The engine's scene loader: builds data/scenes/<scene.name()>.json into the scene.
bool BuildSceneFromData(Scene& scene);

}  // namespace engine
