#include "game/GameTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/camera/PolygonShape2D.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/Reflect.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "game/core/signals/ValueSignal.h"
#include "game/core/signals/SharedValue.h"
#include "game/player/guns/AimPoint.h"
#include "game/player/input/AimPointTracker.h"
#include "game/player/character/ArmAimBehaviour.h"
#include "game/player/camera/CameraAutoFOV.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/player/camera/CameraDepthBehaviour.h"
#include "game/player/camera/CameraManager.h"
#include "game/player/character/CharacterMateriaBehaviour.h"
#include "game/player/guns/ClearOnEnable.h"
#include "game/player/character/DeathAnimationAnimationComponent.h"
#include "game/player/Follower.h"
#include "game/player/PlayerEnumNames.h"
#include "game/player/guns/ProjectileController.h"
#include "game/player/character/RigSyncBehaviour.h"
#include "game/player/guns/Simple.h"

namespace {

void RegisterCharacters() {
    engine::Reflect<CharacterController>("CharacterController")
        .Field("ProjectileVelocity", &CharacterController::ProjectileVelocity)
        .Field("armAngleOffset", &CharacterController::armAngleOffset)
        .Field("headshotHeightThreshold", &CharacterController::headshotHeightThreshold)
        .Field("Body", &CharacterController::Body)
        .Field("RotatingArmPivot", &CharacterController::RotatingArmPivot)
        .Field("AimPoint", &CharacterController::AimPoint)
        .Field("hitParticle", &CharacterController::hitParticle)
        .Field("bloodParticle", &CharacterController::bloodParticle)
        .Field("_rigidbody", &CharacterController::_rigidbody)
        .Field("_collider", &CharacterController::_collider)
        .Field("_onPlatform", &CharacterController::_onPlatform)
        .Method("Resurrect", &CharacterController::Resurrect)
        .Method("SetGunReady", &CharacterController::SetGunReady);
    engine::Reflect<PlayerController>("PlayerController")
        .Base<CharacterController>()
        .Field("isWoman", &PlayerController::isWoman)
        .Field("MinShootInterval", &PlayerController::MinShootInterval)
        .Field("Gun", &PlayerController::Gun)
        .Field("settings", &PlayerController::settings)
        .Field("ShowChallengeFailed", &PlayerController::ShowChallengeFailed)
        .Field("NoBulletSign", &PlayerController::NoBulletSign)
        .Field("canDie", &PlayerController::canDie)
        .Field("slowMoLayers", &PlayerController::slowMoLayers)
        .Field("status", &PlayerController::status)
        .Field("GameEnded", &PlayerController::GameEnded)
        .Field("GameFailed", &PlayerController::GameFailed)
        .Field("challengeMode", &PlayerController::challengeMode)
        .Field("xOff", &PlayerController::xOff)
        .Method("NewGunEquipped", &PlayerController::NewGunEquipped)
        .Method("SetGunDown", &PlayerController::SetGunDown)
        .Method("Init", &PlayerController::Init)
        .Method("TriggerAnimation", &PlayerController::TriggerAnimation);
    engine::Reflect<CharacterMateriaBehaviour>("CharacterMateriaBehaviour")
        .Field("Type", &CharacterMateriaBehaviour::Type)
        .Field("knife", &CharacterMateriaBehaviour::knife)
        .Field("gun", &CharacterMateriaBehaviour::gun)
        .Field("challenger", &CharacterMateriaBehaviour::challenger)
        .Field("HeadJoint", &CharacterMateriaBehaviour::HeadJoint)
        .Field("NeckJoint", &CharacterMateriaBehaviour::NeckJoint)
        .Field("RightHandJoint", &CharacterMateriaBehaviour::RightHandJoint)
        .Field("LeftHandJoint", &CharacterMateriaBehaviour::LeftHandJoint)
        .Field("PropsParent", &CharacterMateriaBehaviour::PropsParent)
        .Field("Hat", &CharacterMateriaBehaviour::Hat)
        .Field("Tie", &CharacterMateriaBehaviour::Tie)
        .Field("PlayerGlasses", &CharacterMateriaBehaviour::PlayerGlasses)
        .Field("EnemyGlasses", &CharacterMateriaBehaviour::EnemyGlasses)
        .Field("EnemyGun", &CharacterMateriaBehaviour::EnemyGun)
        .Field("Knife", &CharacterMateriaBehaviour::Knife)
        .Field("CharacterRenderer", &CharacterMateriaBehaviour::CharacterRenderer)
        .Field("BodyParts", &CharacterMateriaBehaviour::BodyParts)
        .Field("PlayerMaterial", &CharacterMateriaBehaviour::PlayerMaterial)
        .Field("StaticEnemyMaterial", &CharacterMateriaBehaviour::StaticEnemyMaterial)
        .Field("ShootingEnemyMaterial", &CharacterMateriaBehaviour::ShootingEnemyMaterial)
        .Field("ChallengeStaticEnemyMaterial", &CharacterMateriaBehaviour::ChallengeStaticEnemyMaterial)
        .Field("ChallengeShootingEnemyMaterial", &CharacterMateriaBehaviour::ChallengeShootingEnemyMaterial)
        .Method("Dress", &CharacterMateriaBehaviour::Dress)
        .Method("EnableRagdoll", &CharacterMateriaBehaviour::EnableRagdoll);
    engine::Reflect<RigSyncBehaviour>("RigSyncBehaviour")
        .Field("Joints", &RigSyncBehaviour::Joints)
        .Field("Character", &RigSyncBehaviour::Character)
        .Method("Intialize", &RigSyncBehaviour::Intialize);
    engine::StateBehaviour::Register<DeathAnimationAnimationComponent>("DeathAnimationAnimationComponent");
}

void RegisterGunsAndInput() {
    engine::Reflect<InputManager>("InputManager").Field("inhibited", &InputManager::inhibited);
    engine::Reflect<AimPoint>("AimPoint");
    engine::Reflect<AimPointTracker>("AimPointTracker");
    engine::Reflect<Guns::GunBase>("Guns.GunBase")
        .Field("bulletDropPoint", &Guns::GunBase::bulletDropPoint)
        .Field("magazineDropPoint", &Guns::GunBase::magazineDropPoint)
        .Field("MaxBullets", &Guns::GunBase::MaxBullets);
    engine::Reflect<Guns::Simple>("Guns.Simple")
        .Base<Guns::GunBase>()
        .Field("Laser", &Guns::Simple::Laser)
        .Field("GunFireParticles", &Guns::Simple::GunFireParticles);
    engine::Reflect<ProjectileController>("ProjectileController")
        .Field("PlayerTint", &ProjectileController::PlayerTint)
        .Field("EnemyTint", &ProjectileController::EnemyTint)
        .Field("PlayerTrail", &ProjectileController::PlayerTrail)
        .Field("EnemyTrail", &ProjectileController::EnemyTrail);
}

void RegisterCameras() {
    engine::Reflect<CameraBehaviour>("CameraBehaviour")
        .Field("shakeTime", &CameraBehaviour::shakeTime)
        .Field("amplitudeGain", &CameraBehaviour::amplitudeGain)
        .Field("frequencyGain", &CameraBehaviour::frequencyGain)
        .Field("challengeMode", &CameraBehaviour::challengeMode)
        .Field("settings", &CameraBehaviour::settings)
        .Field("borderConfineOffset", &CameraBehaviour::borderConfineOffset)
        .Field("cameraConfinesCollider", &CameraBehaviour::cameraConfinesCollider)
        .Method("GameStartRequestedHandler", &CameraBehaviour::GameStartRequestedHandler)
        .Method("SetTutorialOffset", &CameraBehaviour::SetTutorialOffset)
        .Method("TriggerEndingZoom", &CameraBehaviour::TriggerEndingZoom)
        .Method("TriggerZoomReset", &CameraBehaviour::TriggerZoomReset);
    engine::Reflect<CameraManager>("CameraManager").Field("_cameras", &CameraManager::_cameras);
    engine::Reflect<CameraAutoFOV>("CameraAutoFOV")
        .Field("referenceVerticalFOV", &CameraAutoFOV::referenceVerticalFOV)
        .Field("referenceAspectRatio", &CameraAutoFOV::referenceAspectRatio);
    engine::Reflect<CameraDepthBehaviour>("CameraDepthBehaviour");
    engine::Reflect<ClearOnEnable>("ClearOnEnable");
    engine::Reflect<Follower>("Follower").Field("target", &Follower::target).Field("KeepOffset", &Follower::KeepOffset);
    engine::Reflect<ArmAimBehaviour>("ArmAimBehaviour")
        .Field("pivot", &ArmAimBehaviour::pivot)
        .Field("aimAxis", &ArmAimBehaviour::aimAxis);
}

}  // namespace

void RegisterPlayerTypes() {
    RegisterCharacters();
    RegisterGunsAndInput();
    RegisterCameras();
}
