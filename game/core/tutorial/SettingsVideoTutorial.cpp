/*
 * Binds the tutorial's settings to their data names; VideoClip.h is included because the header
 * only declares the class that the videos list points to.
 */
#include "game/core/tutorial/SettingsVideoTutorial.h"

#include "engine/data/Reflect.h"
#include "engine/video/VideoClip.h"

void SettingsVideoTutorial::RegisterType() {
    using V = SettingsVideoTutorial;
    engine::Reflect<V>("SettingsVideoTutorial")
        .Field("levelToShow", &V::levelToShow)
        .Field("delayToShow", &V::delayToShow)
        .Field("cyclesBeforeSkip", &V::cyclesBeforeSkip)
        .Field("cyclesBeforeClose", &V::cyclesBeforeClose)
        .Field("delayHideTutorial", &V::delayHideTutorial)
        .Field("delayShowTutorialBack", &V::delayShowTutorialBack)
        .Field("videos", &V::videos)
        .Field("captions", &V::captions);
}
