// CameraManager: switches between the game camera and the final camera shown after the
// player's death, by deactivating one virtual camera's object and activating the other's.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class VirtualCamera;
}

class CameraManager : public Singleton<CameraManager> {
public:
    enum class CameraType : int32_t { Game = 0, Final = 1 };
    std::vector<engine::Ref<engine::VirtualCamera>> _cameras;  // indexed by CameraType

    static void RegisterType();

    const std::vector<engine::Ref<engine::VirtualCamera>>& Cameras() const { return _cameras; }
    void CameraSwitch(CameraType current, CameraType newOne);
};
