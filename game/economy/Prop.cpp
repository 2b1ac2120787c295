/*
 * Registers a prop's fields so that skin data can fill them.
 */
#include "game/economy/Prop.h"

#include "engine/data/Reflect.h"

void Prop::RegisterType() {
    engine::Reflect<Prop>("Prop")
        .Field("parentName", &Prop::parentName)
        .Field("offset", &Prop::offset)
        .Field("propTemplate", &Prop::propTemplate);
}
