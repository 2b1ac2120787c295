/*
 * Exposes the style asset's members to reflection, so that data can set by name the choices
 * KUIManager later reads when it builds the kit.
 */
#include "game/ui_kit/KUISettings.h"

#include "engine/data/Reflect.h"

namespace KUI {

// The strings match the member names exactly, mixed capitals included (pauseColor beside
// LevelLostColor), and data has to use the same spelling. A new member needs a row here too;
// without one it keeps its default from the header.
void KUISettings::RegisterType() {
    engine::Reflect<KUISettings>("KUISettings")
        .Field("tutorialType", &KUISettings::tutorialType)
        .Field("pauseColor", &KUISettings::pauseColor)
        .Field("soundsEnable", &KUISettings::soundsEnable)
        .Field("levelCompleteCoins", &KUISettings::levelCompleteCoins)
        .Field("levelCompleteColor", &KUISettings::levelCompleteColor)
        .Field("levelCompleteStars", &KUISettings::levelCompleteStars)
        .Field("LevelLostColor", &KUISettings::LevelLostColor)
        .Field("CoinsColorContainer", &KUISettings::CoinsColorContainer)
        .Field("ProgressBar_type", &KUISettings::ProgressBar_type)
        .Field("ProgressBar_colorBase", &KUISettings::ProgressBar_colorBase)
        .Field("ProgressBar_colorBar", &KUISettings::ProgressBar_colorBar)
        .Field("ProgressBar_colorDotted", &KUISettings::ProgressBar_colorDotted)
        .Field("LevelLabel_color", &KUISettings::LevelLabel_color)
        .Field("Gratifications_color", &KUISettings::Gratifications_color)
        .Field("Gratifications_particlesON", &KUISettings::Gratifications_particlesON)
        .Field("scoreTYPE", &KUISettings::scoreTYPE);
}

}  // namespace KUI
