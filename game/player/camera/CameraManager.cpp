/*
 * Both cameras are found by using the enum's number as an index into the list, so an empty slot or
 * a list that is too short skips that half of the switch.
 */
#include "game/player/camera/CameraManager.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"

void CameraManager::RegisterType() {
    engine::Reflect<CameraManager>("CameraManager").Field("_cameras", &CameraManager::_cameras);
}

void CameraManager::CameraSwitch(CameraType current, CameraType newOne) {
    auto at = [this](CameraType t) -> engine::VirtualCamera* {
        size_t i = size_t(t);
        return i < _cameras.size() ? _cameras[i].Get() : nullptr;
    };
    // Passing the same type twice ends with that camera active, because switching on comes last.
    if (engine::VirtualCamera* from = at(current)) from->sceneObject()->SetActive(false);
    if (engine::VirtualCamera* to = at(newOne)) to->sceneObject()->SetActive(true);
}
