#include "game/level_objects/LevelObjectTypes.h"

#include "engine/data/Reflect.h"
#include "game/level_objects/LimitController.h"
#include "game/level_objects/PoolManager.h"
#include "game/level_objects/PoolObjectTag.h"
#include "game/level_objects/ShrinkAndDestroyBehaviour.h"

void RegisterLevelObjectTypes() {
    engine::Reflect<PoolObject>("PoolObject")
        .Field("_templateObject", &PoolObject::_templateObject)
        .Field("BaseCardinality", &PoolObject::BaseCardinality)
        .Field("Extensible", &PoolObject::Extensible)
        .Field("Verbose", &PoolObject::Verbose)
        .Field("tag", &PoolObject::tag);
    engine::Reflect<PoolManager>("PoolManager").Field("objects", &PoolManager::objects);
    engine::Reflect<PoolObjectTag>("PoolObjectTag").Field("tag", &PoolObjectTag::tag);
    engine::Reflect<ShrinkAndDestroyBehaviour>("ShrinkAndDestroyBehaviour");
    engine::Reflect<LimitController>("LimitController");
}
