/*
 * Makes the player's components and animation state behaviours known to the engine through a
 * single function. Classes with a static RegisterType describe themselves, simpler ones are handed
 * to engine::Reflect with a name, and animation states go through StateBehaviour::Register. The
 * function keeps no state and tests no condition, so each call registers the whole list.
 */
#include "engine/animation/StateBehaviour.h"
#include "engine/data/Reflect.h"
#include "game/GameTypes.h"
#include "game/player/Follower.h"
#include "game/player/PlayerController.h"
#include "game/player/camera/CameraAutoFOV.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/player/camera/CameraDepthBehaviour.h"
#include "game/player/camera/CameraManager.h"
#include "game/player/character/AimArmRelease.h"
#include "game/player/character/ArmAimBehaviour.h"
#include "game/player/character/CharacterController.h"
#include "game/player/character/CharacterMateriaBehaviour.h"
#include "game/player/character/RigSyncBehaviour.h"
#include "game/player/guns/ClearOnEnable.h"
#include "game/player/guns/GunBase.h"
#include "game/player/guns/ProjectileArc.h"
#include "game/player/guns/ProjectileController.h"
#include "game/player/guns/Simple.h"
#include "game/player/input/AimPointTracker.h"
#include "game/player/input/InputManager.h"
#include "game/player/physics/KinematicWhenNearZero.h"
#include "game/player/physics/VelocityLimiter.h"

void RegisterPlayerTypes() {
    CharacterController::RegisterType();
    PlayerController::RegisterType();
    CharacterMateriaBehaviour::RegisterType();
    RigSyncBehaviour::RegisterType();
    // The template argument picks the class and the string is the name it is registered under.
    // Renaming the class does not change the string, so the two are kept in step by hand.
    engine::StateBehaviour::Register<DeathAnimationAnimationComponent>("DeathAnimationAnimationComponent");
    engine::StateBehaviour::Register<AimArmRelease>("AimArmRelease");

    InputManager::RegisterType();
    engine::Reflect<AimPoint>("AimPoint");
    engine::Reflect<AimPointTracker>("AimPointTracker");
    Guns::GunBase::RegisterType();
    Guns::Simple::RegisterType();
    ProjectileController::RegisterType();
    ProjectileArc::RegisterType();

    CameraBehaviour::RegisterType();
    CameraManager::RegisterType();
    CameraAutoFOV::RegisterType();
    // The Reflect calls here spell out the type's name, while for the RegisterType calls around
    // them the name is chosen inside the class.
    engine::Reflect<CameraDepthBehaviour>("CameraDepthBehaviour");
    engine::Reflect<ClearOnEnable>("ClearOnEnable");
    Follower::RegisterType();
    ArmAimBehaviour::RegisterType();
    VelocityLimiter::RegisterType();
    KinematicWhenNearZero::RegisterType();
}
