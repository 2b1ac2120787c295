/*
 * Runs the type registration of the engine's modules in turn, from animation through to services.
 */
#include "engine/EngineTypes.h"

namespace engine {

void RegisterEngineDataTypes() {
    RegisterAnimationTypes();
    RegisterCameraTypes();
    RegisterPhysicsTypes();
    RegisterUITypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterVideoTypes();
    RegisterServicesTypes();
}

}  // namespace engine
