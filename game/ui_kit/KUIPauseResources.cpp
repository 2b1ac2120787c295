/*
 * Registers the eight pause menu sprites under their member names so that data can fill them; none
 * is Required, and each pointer starts out as nullptr.
 */
#include "game/ui_kit/KUIPauseResources.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Sprite.h"

namespace KUI {

void KUIPauseResources::RegisterType() {
    using R = KUIPauseResources;
    engine::Reflect<R>("KUIPauseResources")
        .Field("pauseUP", &R::pauseUP)
        .Field("pauseDOWN", &R::pauseDOWN)
        .Field("vibrationON", &R::vibrationON)
        .Field("vibrationOFF", &R::vibrationOFF)
        .Field("reloadUP", &R::reloadUP)
        .Field("reloadDOWN", &R::reloadDOWN)
        .Field("soundsON", &R::soundsON)
        .Field("soundsOFF", &R::soundsOFF);
}

}  // namespace KUI
