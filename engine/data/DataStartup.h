// Start-up of the data layer, called by the app (and by tests) after the Engine exists and
// every type is registered:
//     engine::RegisterEngineDataTypes();  RegisterGameTypes();
//     engine::InitData(dataRoot);          engine::Engine::Get().LoadScene(0);
#pragma once

#include <filesystem>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

class Scene;

// Registers every engine type with reflection (each engine module adds its own registration
// call here).
void RegisterEngineDataTypes();

// Makes `root` the data root, loads project.json into the engine's ProjectSettings and
// installs the scene loader. False when project.json is missing or bad; errors (also logged)
// are copied to *errors when given.
bool InitData(const std::filesystem::path& root, std::vector<DataError>* errors = nullptr);

// The engine's scene loader: builds data/scenes/<scene.name()>.json into the scene.
bool BuildSceneFromData(Scene& scene);

}  // namespace engine
