/*
 * Exposes a banner entry's kind and template to reflection, so entries can be filled from data.
 */
#include "game/hud/InstantGratificationTextData.h"

#include "engine/data/Reflect.h"

void InstantGratificationTextData::RegisterType() {
    using D = InstantGratificationTextData;
    engine::Reflect<D>("InstantGratificationTextData").Field("type", &D::type).Field("textTemplate", &D::textTemplate);
}
