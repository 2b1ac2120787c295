/*
 * Dress reads the type and the knife, gun and challenger flags, which must therefore be set before
 * it is called, then moves props onto joints, hides others and finally applies one material to all
 * the body's renderers. ResetProps parks the worn props under a common parent, and ResetGun puts
 * an enemy's gun back in its hand. Missing props, joints, renderers or materials are skipped, so
 * one component serves differently equipped models. EnableRagdoll is separate from dressing: it
 * freezes the owning character and drives the camera distance.
 */
#include "game/player/character/CharacterMateriaBehaviour.h"

#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/player/SceneExtensions.h"
#include "game/player/camera/CameraBehaviour.h"
#include "game/player/character/CharacterController.h"

namespace {
constexpr float kRagdollZoomSeconds = 0.2f;
}

void CharacterMateriaBehaviour::RegisterType() {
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
}

void CharacterMateriaBehaviour::Attach(const engine::Ref<engine::SceneObject>& prop,
                                       const engine::Ref<engine::SceneObject>& joint) {
    // Needs both the prop and the joint; if either is missing, the prop keeps its present parent
    // and active state.
    if (prop && joint) SceneObjectExtension::ParentAndActivate(*prop, joint->transform(), true);
}

void CharacterMateriaBehaviour::Hide(const engine::Ref<engine::SceneObject>& prop) {
    if (prop) prop->SetActive(false);
}

void CharacterMateriaBehaviour::Dress() {
    if (Type == CharacterType::Enemy) {
        // DressEnemy places the props first and returns the material that suits them, so choosing
        // and applying stay separate.
        ApplyMaterial(DressEnemy());
    } else if (Type == CharacterType::Player) {
        Attach(PlayerGlasses, HeadJoint);
        Hide(Tie);
        Hide(EnemyGlasses);
        Hide(EnemyGun);
        Hide(Hat);
        ApplyMaterial(PlayerMaterial);
    }
}

// The gun and knife flags are tested independently, but only the gun flag and the challenger flag
// choose the material. A challenger with a knife and no gun wears ChallengeStaticEnemyMaterial
// together with the tie, enemy glasses and knife. With neither weapon flag set, the only prop
// touched is the knife, which is hidden.
const engine::Material* CharacterMateriaBehaviour::DressEnemy() {
    const engine::Material* material = nullptr;
    if (gun) {
        material = challenger ? ChallengeShootingEnemyMaterial : ShootingEnemyMaterial;
        Attach(Tie, NeckJoint);
        Attach(EnemyGlasses, HeadJoint);
        Attach(Hat, HeadJoint);
        Attach(EnemyGun, LeftHandJoint);
        Hide(PlayerGlasses);
    } else {
        material = challenger ? ChallengeStaticEnemyMaterial : StaticEnemyMaterial;
    }
    // Comes after the gun block and leaves the material chosen there unchanged. Attaching the tie
    // and glasses a second time, when both flags are set, gives them the same joints again.
    if (knife) {
        Attach(Tie, NeckJoint);
        Attach(EnemyGlasses, HeadJoint);
        Attach(Knife, LeftHandJoint);
        Hide(PlayerGlasses);
    } else {
        Hide(Knife);
    }
    return material;
}

void CharacterMateriaBehaviour::ApplyMaterial(const engine::Material* material) {
    // A null material ends the call before any renderer is touched, so the body keeps its current
    // look.
    if (!material) return;
    if (CharacterRenderer) CharacterRenderer->SetSharedMaterial(material);
    // Entries may be empty, so each one is checked and a gap in the list does not stop the rest.
    for (const auto& part : BodyParts)
        if (part) part->SetSharedMaterial(material);
}

void CharacterMateriaBehaviour::ResetProps() {
    // Without a parking place nothing is taken off.
    if (!PropsParent) return;
    // Iterates over pointers to the members, so no references are copied. The final false, where
    // Attach passes true, parks the prop without activating it.
    for (const auto* prop : {&Hat, &Tie, &PlayerGlasses, &EnemyGlasses, &EnemyGun})
        if (*prop) SceneObjectExtension::ParentAndActivate(**prop, PropsParent->transform(), false);
}

void CharacterMateriaBehaviour::ResetGun() {
    // Needed after ResetProps, which parks the gun along with the other props; for a player
    // nothing happens.
    if (Type == CharacterType::Enemy) Attach(EnemyGun, LeftHandJoint);
}

void CharacterMateriaBehaviour::HideDefaultGlasses() { Hide(PlayerGlasses); }

void CharacterMateriaBehaviour::EnableRagdoll() {
    engine::SceneObject* root = sceneObject();
    // Climbs at most two parents and stops early at the top of the hierarchy. With character,
    // model and this object nested in that order, it ends on the character; a controller placed
    // any higher would not be found.
    for (int i = 0; i < 2 && root->parent(); ++i) root = root->parent();
    if (auto* character = root->Get<CharacterController>()) character->SetRagdollFrozen(true);
    CameraBehaviour* camera = CameraBehaviour::InstanceOrNull();
    // The character is already frozen by now, so a scene without the camera behaviour loses only
    // the camera part.
    if (!camera) return;
    float distance = camera->DistanceFromPlayer();
    engine::Tweens::To([camera] { return camera->DistanceFromPlayer(); },
                       [camera](float d) { camera->SetDistanceFromPlayer(d); }, distance, kRagdollZoomSeconds)
        .SetTarget(camera);
}
