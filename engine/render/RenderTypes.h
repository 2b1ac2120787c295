#pragma once

namespace engine {
// Makes renderers, lights, effects, meshes ({"mesh": "meshes/Crate"} or
// {"mesh": "primitives/Box"}) and materials ({"material": "materials/Crate"}) known to data,
// and checks data/meshes/ and data/materials/.
void RegisterRenderTypes();
}  // namespace engine
