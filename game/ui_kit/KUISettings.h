// The UI kit's style asset: which variant and colour of each screen to build, or none.
#pragma once

#include "engine/data/Asset.h"
#include "game/ui_kit/Coins.h"
#include "game/ui_kit/Gratifications.h"
#include "game/ui_kit/KUILevel.h"
#include "game/ui_kit/KUIScore.h"
#include "game/ui_kit/LevelComplete.h"
#include "game/ui_kit/LevelLost.h"
#include "game/ui_kit/Pause.h"
#include "game/ui_kit/Progressbar.h"
#include "game/ui_kit/Tutorial.h"

namespace KUI {

// Each choice has a default, so a plain KUISettings is usable, and KUIManager relies on that when
// it is given no asset. With the defaults the coin label is built in BLUE, while the level label,
// gratifications and score are left out.
class KUISettings : public engine::Asset {
public:
    static void RegisterType();

    Tutorial::TYPE tutorialType = Tutorial::TYPE::NULL_;
    Pause::MENU_COLOR pauseColor = Pause::MENU_COLOR::NULL_;
    bool soundsEnable = false;
    // Read by two builders: LevelComplete, and Coins, which builds the label only for YES.
    LevelComplete::COINS levelCompleteCoins = LevelComplete::COINS::YES;
    LevelComplete::COLOR levelCompleteColor = LevelComplete::COLOR::BLUE;
    LevelComplete::STARS levelCompleteStars = LevelComplete::STARS::YES;
    LevelLost::COLOR LevelLostColor = LevelLost::COLOR::NULL_;
    // Has an effect only while levelCompleteCoins is YES.
    Coins::COLOR_CONTAINER CoinsColorContainer = Coins::COLOR_CONTAINER::BLUE;
    Progressbar::TYPE ProgressBar_type = Progressbar::TYPE::NULL_;
    // The Progressbar builder takes the bar colour before the base colour, the reverse of the
    // order here.
    Progressbar::COLOR_BASE ProgressBar_colorBase = Progressbar::COLOR_BASE::GRAY;
    Progressbar::COLOR_BAR ProgressBar_colorBar = Progressbar::COLOR_BAR::BLUE;
    Progressbar::COLOR_DOTTED ProgressBar_colorDotted = Progressbar::COLOR_DOTTED::BLUE;
    KUILevel::COLOR_LEVEL LevelLabel_color = KUILevel::COLOR_LEVEL::NULL_;
    Gratifications::COLOR_GRATIFICATIONS Gratifications_color = Gratifications::COLOR_GRATIFICATIONS::NULL_;
    // Without effect while Gratifications_color is NULL_, since no banner screen is built then.
    Gratifications::PARTICLES_GRATIFICATIONS Gratifications_particlesON = Gratifications::PARTICLES_GRATIFICATIONS::YES;
    KUIScore::TYPE scoreTYPE = KUIScore::TYPE::OFF;
};

}  // namespace KUI
