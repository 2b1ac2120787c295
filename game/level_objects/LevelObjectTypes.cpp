#include "game/GameTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/Reflect.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/core/Settings.h"
#include "game/level_objects/BackgroundObject.h"
#include "game/level_objects/BackgroundParallaxBehaviour.h"
#include "game/level_objects/CrateBehaviour.h"
#include "game/level_objects/ExplosiveBarrelBehaviour.h"
#include "game/level_objects/GroundBehaviour.h"
#include "game/level_objects/LimitController.h"
#include "game/level_objects/Obstacle.h"
#include "game/level_objects/PlantBehaviour.h"
#include "game/level_objects/PlatformBehaviour.h"
#include "game/level_objects/PlatformColliderBehaviour.h"
#include "game/level_objects/PlatformTriggerController.h"
#include "game/level_objects/PoolManager.h"
#include "game/level_objects/PoolObjectTag.h"
#include "game/level_objects/SawController.h"
#include "game/level_objects/ShrinkAndDestroyBehaviour.h"
#include "game/level_objects/ThemeObject.h"
#include "game/level_objects/Themeable.h"
#include "game/level_objects/WallBehaviour.h"

template <>
struct engine::EnumNames<Themeable::Type> {
    static constexpr EnumName<Themeable::Type> values[] = {{Themeable::Type::Platform, "Platform"},
                                                           {Themeable::Type::Ground, "Ground"},
                                                           {Themeable::Type::Wall, "Wall"},
                                                           {Themeable::Type::SideWall, "SideWall"},
                                                           {Themeable::Type::Crates, "Crates"},
                                                           {Themeable::Type::Plants, "Plants"},
                                                           {Themeable::Type::Background, "Background"}};
};

namespace {

void RegisterThemes() {
    using engine::Reflect;
    Reflect<BackgroundObject>("BackgroundObject")
        .Field("Layer1Material", &BackgroundObject::Layer1Material)
        .Field("Layer2Material", &BackgroundObject::Layer2Material)
        .Field("Layer3Material", &BackgroundObject::Layer3Material)
        .Field("Layer4Material", &BackgroundObject::Layer4Material);
    Reflect<ThemeObject>("ThemeObject")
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
    // "type" names the component in data, so the field is written "themeableType" (as the
    // UI image's type is "imageType").
    Reflect<Themeable>("Themeable").Field("themeableType", &Themeable::type);
    Reflect<GroundBehaviour>("GroundBehaviour")
        .Field("MeshRegular", &GroundBehaviour::MeshRegular)
        .Field("MeshSquared", &GroundBehaviour::MeshSquared);
    Reflect<CrateBehaviour>("CrateBehaviour")
        .Field("BoxRegular", &CrateBehaviour::BoxRegular)
        .Field("BoxChallenge", &CrateBehaviour::BoxChallenge);
    Reflect<WallBehaviour>("WallBehaviour");
    Reflect<PlantBehaviour>("PlantBehaviour");
    Reflect<BackgroundParallaxBehaviour>("BackgroundParallaxBehaviour")
        .Field("Layer4", &BackgroundParallaxBehaviour::Layer4)
        .Field("Layer3", &BackgroundParallaxBehaviour::Layer3)
        .Field("Layer2", &BackgroundParallaxBehaviour::Layer2)
        .Field("Layer1", &BackgroundParallaxBehaviour::Layer1)
        .Field("Definitions", &BackgroundParallaxBehaviour::Definitions);
}

void RegisterPlatforms() {
    using engine::Reflect;
    Reflect<PlatformBehaviour>("PlatformBehaviour")
        .Field("BeamsContainer", &PlatformBehaviour::BeamsContainer)
        .Field("Stand", &PlatformBehaviour::Stand)
        .Field("FullPlatform", &PlatformBehaviour::FullPlatform)
        .Field("BrokenPlatform", &PlatformBehaviour::BrokenPlatform)
        .Field("PlatformShards", &PlatformBehaviour::PlatformShards)
        .Field("Colliders", &PlatformBehaviour::Colliders)
        .Field("IsBroken", &PlatformBehaviour::IsBroken)
        .Field("BeamsHeight", &PlatformBehaviour::BeamsHeight);
    Reflect<PlatformColliderBehaviour>("PlatformColliderBehaviour")
        .Field("Platform", &PlatformColliderBehaviour::Platform);
    Reflect<PlatformTriggerController>("PlatformTriggerController")
        .Field("_collider", &PlatformTriggerController::_collider)
        .Field("settings", &PlatformTriggerController::settings);
}

void RegisterHazards() {
    using engine::Reflect;
    Reflect<ExplosiveBarrelBehaviour>("ExplosiveBarrelBehaviour")
        .Field("explosionRadius", &ExplosiveBarrelBehaviour::explosionRadius)
        .Field("explosionPushForce", &ExplosiveBarrelBehaviour::explosionPushForce)
        .Field("affectedLayers", &ExplosiveBarrelBehaviour::affectedLayers)
        .Field("mesh", &ExplosiveBarrelBehaviour::mesh)
        .Field("collider", &ExplosiveBarrelBehaviour::collider)
        .Field("explosionParticles", &ExplosiveBarrelBehaviour::explosionParticles)
        .Method("Explode", &ExplosiveBarrelBehaviour::Explode);
    Reflect<SawController>("SawController").Field("_blood", &SawController::_blood);
    Reflect<Obstacle>("Obstacle");
}

}  // namespace

namespace {

void RegisterPoolAndBounds() {
    engine::Reflect<PoolObject>("PoolObject")
        .Field("_templateObject", &PoolObject::_templateObject)
        .Field("BaseCardinality", &PoolObject::BaseCardinality)
        .Field("Extensible", &PoolObject::Extensible)
        .Field("Verbose", &PoolObject::Verbose)
        .Field("tag", &PoolObject::tag);
    engine::Reflect<PoolManager>("PoolManager").Field("objects", &PoolManager::objects);
    engine::Reflect<PoolObjectTag>("PoolObjectTag").Field("tag", &PoolObjectTag::tag);
    engine::Reflect<ShrinkAndDestroyBehaviour>("ShrinkAndDestroyBehaviour");
    engine::Reflect<LimitController>("LimitController");
}

}  // namespace

void RegisterLevelObjectTypes() {
    RegisterPoolAndBounds();
    RegisterThemes();
    RegisterPlatforms();
    RegisterHazards();
}
