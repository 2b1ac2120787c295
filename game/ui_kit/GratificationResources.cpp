/*
 * Registers the colour key and praise sprites of one set under the field names by which data
 * refers to them.
 */
#include "game/ui_kit/GratificationResources.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Sprite.h"

namespace KUI {

void GratificationResources::RegisterType() {
    using R = GratificationResources;
    engine::Reflect<R>("GratificationResources")
        .Field("color", &R::color)
        .Field("great", &R::great)
        .Field("amazing", &R::amazing)
        .Field("awesome", &R::awesome)
        .Field("bravo", &R::bravo)
        .Field("completed", &R::completed);
}

}  // namespace KUI
