/*
 * Registers the pool's data fields under their member names; factory is left out because it is set
 * in code.
 */
#include "game/level_objects/PoolObject.h"

#include "engine/data/Reflect.h"

void PoolObject::RegisterType() {
    engine::Reflect<PoolObject>("PoolObject")
        .Field("_templateObject", &PoolObject::_templateObject)
        .Field("BaseCardinality", &PoolObject::BaseCardinality)
        .Field("Extensible", &PoolObject::Extensible)
        .Field("Verbose", &PoolObject::Verbose)
        .Field("tag", &PoolObject::tag);
}
