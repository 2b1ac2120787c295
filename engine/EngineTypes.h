// The composition root of the engine's data types: the one place that knows every engine
// module with registrable types, so that engine/data itself depends on none of them. Called
// by the app (and by tests) after the Engine exists and before the game's registrations:
//     engine::RegisterEngineDataTypes();  RegisterGameTypes();
//     engine::InitData(dataRoot);          engine::Engine::Get().LoadScene(0);
#pragma once

namespace engine {

// Registers every engine type with reflection, module by module.
void RegisterEngineDataTypes();

// The animator and its controllers ({"controller": "animations/Enemy"}); checks data/animations/.
void RegisterAnimationTypes();
// The camera, the virtual cameras and their extensions.
void RegisterCameraTypes();
// Colliders, rigid bodies and the ragdoll.
void RegisterPhysicsTypes();
// The screen UI components, sprites and fonts ({"sprite": "sprites/ui/button.svg"},
// {"font": "fonts/X.ttf"}).
void RegisterUITypes();
// Renderers, lights, effects, meshes ({"mesh": "meshes/Crate"} or {"mesh": "primitives/Box"})
// and materials ({"material": "materials/Crate"}); checks data/meshes/ and data/materials/.
void RegisterRenderTypes();
// Audio sources and clips ({"clip": "gun1"}); checks data/sounds/.
void RegisterAudioTypes();
// Video players and clips ({"clip": "tap_to_shoot"}); checks data/videos/.
void RegisterVideoTypes();
// The local stand-ins of the outside services (the consent dialog's settings...).
void RegisterServicesTypes();

}  // namespace engine
