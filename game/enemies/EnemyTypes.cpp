/*
 * Registers the enemy and patrol types in a single call, after the player types they build on.
 * Types with nothing to set from data are reflected here by name alone, while the others register
 * through their own RegisterType.
 */
#include "engine/animation/StateBehaviour.h"
#include "engine/data/Reflect.h"
#include "game/GameTypes.h"
#include "game/enemies/AutoMove.h"
#include "game/enemies/AvoidArrow.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyTutorialColliderBehaviour.h"
#include "game/enemies/Knife.h"
#include "game/enemies/OffscreenIndicator.h"
#include "game/enemies/OffscreenIndicatorTarget.h"
#include "game/enemies/StabNotifier.h"

void RegisterEnemyTypes() {
    RegisterPlayerTypes();  // the character base comes first
    EnemyController::RegisterType();
    Knife::RegisterType();
    engine::Reflect<EnemyTutorialColliderBehaviour>("EnemyTutorialColliderBehaviour");
    engine::Reflect<OffscreenIndicatorTarget>("OffscreenIndicatorTarget");
    OffscreenIndicator::RegisterType();
    AutoMove::RegisterType();
    AvoidArrow::RegisterType();
    // StabNotifier is a state behaviour rather than a component, so it goes through
    // StateBehaviour's own registry and takes its fields in Configure.
    engine::StateBehaviour::Register<StabNotifier>("StabNotifier");
}
