/*
 * Passes projectile contacts of the enlarged trigger on to the parent enemy as a death.
 */
#include "game/enemies/EnemyTutorialColliderBehaviour.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyController.h"

void EnemyTutorialColliderBehaviour::OnCreate() { _enemyController = sceneObject()->GetInParent<EnemyController>(); }

void EnemyTutorialColliderBehaviour::OnTriggerBegin(engine::Collider& other) {
    EnemyController* enemy = _enemyController.Get();
    if (!enemy || enemy->dead) return;
    // Runs for any contact, before the tag is looked at; the dead test above prevents a second
    // kill.
    enemy->ScheduleGunRemoval();
    if (!other.sceneObject()->CompareTag("Projectile")) return;
    enemy->Die();
    enemy->StopAndDestroy();
}
