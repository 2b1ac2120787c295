#include "game/GameTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/data/Reflect.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/enemies/AutoMove.h"
#include "game/enemies/AvoidArrow.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyTutorialColliderBehaviour.h"
#include "game/enemies/Knife.h"
#include "game/enemies/OffscreenIndicatorTarget.h"
#include "game/enemies/StabNotifier.h"

template <>
struct engine::EnumNames<EnemyController::MovementKind> {
    static constexpr engine::EnumName<EnemyController::MovementKind> values[] = {
        {EnemyController::MovementKind::Static, "Static"}, {EnemyController::MovementKind::Moving, "Moving"}};
};
template <>
struct engine::EnumNames<EnemyController::AttackKind> {
    static constexpr engine::EnumName<EnemyController::AttackKind> values[] = {
        {EnemyController::AttackKind::Shooter, "Shooter"},
        {EnemyController::AttackKind::Unarmed, "Unarmed"},
        {EnemyController::AttackKind::Stabber, "Stabber"}};
};

void RegisterEnemyTypes() {
    RegisterPlayerTypes();  // the character base comes first
    engine::Reflect<EnemyController>("EnemyController")
        .Base<CharacterController>()
        .Field("_movementKind", &EnemyController::_movementKind)
        .Field("_attackKind", &EnemyController::_attackKind)
        .Field("shootingInterval", &EnemyController::shootingInterval)
        .Field("startingRandomOffset", &EnemyController::startingRandomOffset);
    engine::Reflect<Knife>("Knife").Field("isMortal", &Knife::isMortal);
    engine::Reflect<EnemyTutorialColliderBehaviour>("EnemyTutorialColliderBehaviour");
    engine::Reflect<OffscreenIndicatorTarget>("OffscreenIndicatorTarget");
    engine::Reflect<AutoMove>("AutoMove")
        .Field("movingBaseSpeed", &AutoMove::movingBaseSpeed)
        .Field("checkPointStayTime", &AutoMove::checkPointStayTime)
        .Field("IgnoreX", &AutoMove::IgnoreX)
        .Field("IgnoreY", &AutoMove::IgnoreY)
        .Field("IgnoreZ", &AutoMove::IgnoreZ)
        .Field("Offset", &AutoMove::Offset)
        .Field("autoStart", &AutoMove::autoStart)
        .Field("CheckPoints", &AutoMove::CheckPoints);
    engine::Reflect<AvoidArrow>("AvoidArrow")
        .Field("container", &AvoidArrow::container)
        .Method("Show", &AvoidArrow::Show);
    engine::StateBehaviour::Register<StabNotifier>("StabNotifier");
}
