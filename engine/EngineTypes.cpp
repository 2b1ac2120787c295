#include "engine/EngineTypes.h"

#include "engine/services/ServicesTypes.h"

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
