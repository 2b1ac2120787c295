// An enlarged trigger around a tutorial enemy: any projectile entering it kills the enemy
// (no headshot, no hit effect, the projectile flies on).
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class EnemyController;

class EnemyTutorialColliderBehaviour : public engine::Component {
public:
    engine::Ref<EnemyController> _enemyController;  // found in the parents at creation

    void OnCreate() override;
    void OnTriggerBegin(engine::Collider& other) override;
};
