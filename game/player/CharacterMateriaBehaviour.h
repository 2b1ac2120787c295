// CharacterMateriaBehaviour: dresses the body model for the player or for each enemy kind by
// attaching and parking props on the skeleton's joints.
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/player/CharacterType.h"

namespace engine {
class SceneObject;
}

class CharacterMateriaBehaviour : public engine::Component {
public:
    CharacterType Type = CharacterType::Player;
    bool knife = false;       // the enemy carries a knife
    bool gun = false;         // the enemy carries a gun
    bool challenger = false;  // the enemy belongs to a challenge level
    engine::Ref<engine::SceneObject> HeadJoint, NeckJoint, RightHandJoint, LeftHandJoint;
    engine::Ref<engine::SceneObject> PropsParent;  // where props are parked when taken off
    engine::Ref<engine::SceneObject> Hat, Tie, PlayerGlasses, EnemyGlasses, EnemyGun, Knife;

    void Dress();
    void ResetProps();
    void ResetGun();
    void HideDefaultGlasses();
    void EnableRagdoll();

private:
    void Attach(const engine::Ref<engine::SceneObject>& prop, const engine::Ref<engine::SceneObject>& joint);
    static void Hide(const engine::Ref<engine::SceneObject>& prop);
    void DressEnemy();
};
