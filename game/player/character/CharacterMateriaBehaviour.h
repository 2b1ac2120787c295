// CharacterMateriaBehaviour: dresses the body model for the player or for each enemy kind:
// the body material, and props attached to or parked off the skeleton's joints.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/player/character/CharacterController.h"

namespace engine {
class Material;
class RenderComponent;
class SceneObject;
}  // namespace engine

class CharacterMateriaBehaviour : public engine::Component {
public:
    CharacterType Type = CharacterType::Player;
    bool knife = false;       // the enemy carries a knife
    bool gun = false;         // the enemy carries a gun
    bool challenger = false;  // the enemy belongs to a challenge level
    engine::Ref<engine::SceneObject> HeadJoint, NeckJoint, RightHandJoint, LeftHandJoint;
    engine::Ref<engine::SceneObject> PropsParent;  // where props are parked when taken off
    engine::Ref<engine::SceneObject> Hat, Tie, PlayerGlasses, EnemyGlasses, EnemyGun, Knife;
    engine::Ref<engine::RenderComponent> CharacterRenderer;  // the body mesh that receives the material
    // A body built of several pieces: the other pieces that wear the body material too.
    std::vector<engine::Ref<engine::RenderComponent>> BodyParts;
    // Body materials (assets); an unset one leaves the renderers' material as it is.
    const engine::Material* PlayerMaterial = nullptr;
    const engine::Material* StaticEnemyMaterial = nullptr;
    const engine::Material* ShootingEnemyMaterial = nullptr;
    const engine::Material* ChallengeStaticEnemyMaterial = nullptr;
    const engine::Material* ChallengeShootingEnemyMaterial = nullptr;

    static void RegisterType();

    void Dress();
    void ResetProps();
    void ResetGun();
    void HideDefaultGlasses();
    void EnableRagdoll();

private:
    void Attach(const engine::Ref<engine::SceneObject>& prop, const engine::Ref<engine::SceneObject>& joint);
    static void Hide(const engine::Ref<engine::SceneObject>& prop);
    const engine::Material* DressEnemy();
    void ApplyMaterial(const engine::Material* material);
};
