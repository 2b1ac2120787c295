/*
 * Creates the root object and builds the kit's screens beneath it, taking each builder's arguments
 * from the style asset or, without one, from a default KUISettings. The builders are temporaries,
 * used only for what their constructors do.
 */
#include "game/ui_kit/KUIManager.h"

#include "engine/scene/Engine.h"
#include "game/core/PreserveInScenes.h"

namespace KUI {

KUIManager::KUIManager(KUISettings* s) : settings(s) {
    engine::SceneObject* kit = engine::CreateObject(kRootName);
    kit->AddComponent<PreserveInScenes>();
    root_ = kit;
    // A kit without its style asset builds with the asset's defaults.
    KUISettings defaults;
    // A reference, not a copy; defaults is declared outside the condition so that it lives until
    // the last builder has run. Settings() still returns null in that case.
    const KUISettings& k = settings ? *settings : defaults;
    engine::Transform& parent = kit->transform();
    Tutorial(k.tutorialType, parent);
    Pause(k.pauseColor, k.soundsEnable, parent);
    LevelComplete(k.levelCompleteColor, k.levelCompleteCoins, k.levelCompleteStars, parent);
    LevelLost(k.LevelLostColor, parent);
    // The coin label follows the level complete screen's coins choice; it has no switch of its
    // own.
    Coins(k.levelCompleteCoins, k.CoinsColorContainer, parent);
    Progressbar(k.ProgressBar_type, k.ProgressBar_colorBar, k.ProgressBar_colorBase, k.ProgressBar_colorDotted, parent);
    KUILevel(k.LevelLabel_color, parent);
    Gratifications(k.Gratifications_color, k.Gratifications_particlesON, parent);
    KUIScore(k.scoreTYPE, parent);
}

}  // namespace KUI
