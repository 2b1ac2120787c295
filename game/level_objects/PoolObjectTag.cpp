/*
 * Registers the pool name as the data field "tag".
 */
#include "game/level_objects/PoolObjectTag.h"

#include "engine/data/Reflect.h"

void PoolObjectTag::RegisterType() {
    engine::Reflect<PoolObjectTag>("PoolObjectTag").Field("tag", &PoolObjectTag::tag);
}
