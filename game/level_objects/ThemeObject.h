// A world's visual theme: the materials of the themeable level objects, whether platform
// beams show, and the backgrounds with the parallax and starting offset of each layer.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "game/level_objects/BackgroundObject.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

class ThemeObject : public engine::Asset {
public:
    static void RegisterType();

    const engine::Sprite* Icon = nullptr;  // the world's icon on the start screen's strip
    std::vector<BackgroundObject*> Backgrounds;
    // How strongly each background layer follows the camera, per axis (multiplies the
    // background's master offsets).
    engine::Vec2 Layer1Parallax{1, 1};
    engine::Vec2 Layer2Parallax{1, 1};
    engine::Vec2 Layer3Parallax{1, 1};
    engine::Vec2 Layer4Parallax{1, 1};
    // Starting offset of each layer's texture (the material's "_InitialOffset").
    engine::Vec2 Layer1Offset{};
    engine::Vec2 Layer2Offset{};
    engine::Vec2 Layer3Offset{};
    engine::Vec2 Layer4Offset{};
    const engine::Material* PlatformMaterial = nullptr;
    const engine::Material* WallMaterial = nullptr;      // none hides walls
    const engine::Material* SideWallMaterial = nullptr;  // level limits (never drawn in play)
    const engine::Material* GroundMaterial = nullptr;    // none selects the square ground model
    const engine::Material* CrateMaterial = nullptr;     // none selects the alternative crate
    const engine::Material* PlantMaterial = nullptr;     // none removes plants
    bool HidePlatformBeams = false;
};
