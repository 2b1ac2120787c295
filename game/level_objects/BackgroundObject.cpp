/*
 * Binds the four layer materials for reflection, each as a field of its own, so a background can
 * leave out single layers and keep the rest.
 */
#include "game/level_objects/BackgroundObject.h"

#include "engine/data/Reflect.h"
#include "engine/render/Material.h"

void BackgroundObject::RegisterType() {
    engine::Reflect<BackgroundObject>("BackgroundObject")
        .Field("Layer1Material", &BackgroundObject::Layer1Material)
        .Field("Layer2Material", &BackgroundObject::Layer2Material)
        .Field("Layer3Material", &BackgroundObject::Layer3Material)
        .Field("Layer4Material", &BackgroundObject::Layer4Material);
}
