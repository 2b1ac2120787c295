/*
 * Registers the theme's fields under their member names, so that world themes can be written as
 * data. The four background layers each have a parallax and an offset entry.
 */
#include "game/level_objects/ThemeObject.h"

#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

void ThemeObject::RegisterType() {
    // No field is marked Required, because a null material is a valid choice: WallBehaviour, for
    // example, hides its wall when WallMaterial is null. A new member needs its own entry here to
    // be filled from data.
    engine::Reflect<ThemeObject>("ThemeObject")
        .Field("Icon", &ThemeObject::Icon)
        .Field("Backgrounds", &ThemeObject::Backgrounds)
        .Field("Layer1Parallax", &ThemeObject::Layer1Parallax)
        .Field("Layer2Parallax", &ThemeObject::Layer2Parallax)
        .Field("Layer3Parallax", &ThemeObject::Layer3Parallax)
        .Field("Layer4Parallax", &ThemeObject::Layer4Parallax)
        .Field("Layer1Offset", &ThemeObject::Layer1Offset)
        .Field("Layer2Offset", &ThemeObject::Layer2Offset)
        .Field("Layer3Offset", &ThemeObject::Layer3Offset)
        .Field("Layer4Offset", &ThemeObject::Layer4Offset)
        .Field("PlatformMaterial", &ThemeObject::PlatformMaterial)
        .Field("WallMaterial", &ThemeObject::WallMaterial)
        .Field("SideWallMaterial", &ThemeObject::SideWallMaterial)
        .Field("GroundMaterial", &ThemeObject::GroundMaterial)
        .Field("CrateMaterial", &ThemeObject::CrateMaterial)
        .Field("PlantMaterial", &ThemeObject::PlantMaterial)
        .Field("HidePlatformBeams", &ThemeObject::HidePlatformBeams);
}
