/*
 * Makes the level-object types known to the data layer by running each type's registration in
 * turn; a new level-object type needs its include and its call added here.
 */
#include "engine/data/Reflect.h"
#include "game/GameTypes.h"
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

// This function only forwards. Field names, and which fields are required, are set in each class's
// own RegisterType, so changing a field means editing that class and not this list.
void RegisterLevelObjectTypes() {
    PoolObject::RegisterType();
    PoolManager::RegisterType();
    PoolObjectTag::RegisterType();
    ShrinkAndDestroyBehaviour::RegisterType();
    LimitController::RegisterType();
    BackgroundObject::RegisterType();
    ThemeObject::RegisterType();
    Themeable::RegisterType();
    GroundBehaviour::RegisterType();
    CrateBehaviour::RegisterType();
    WallBehaviour::RegisterType();
    PlantBehaviour::RegisterType();
    BackgroundParallaxBehaviour::RegisterType();
    PlatformBehaviour::RegisterType();
    PlatformColliderBehaviour::RegisterType();
    PlatformTriggerController::RegisterType();
    ExplosiveBarrelBehaviour::RegisterType();
    SawController::RegisterType();
    // Obstacle is an empty marker with no RegisterType and no fields, so it is registered here by
    // its name alone.
    engine::Reflect<Obstacle>("Obstacle");
}
