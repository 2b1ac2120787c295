/*
 * Fills a text label from the loader's current level when the component is enabled; a later level
 * change shows only after it is enabled again.
 */
#include "game/core/levels/UISetLevelIndex.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

void UISetLevelIndex::RegisterType() {
    engine::Reflect<UISetLevelIndex>("UISetLevelIndex").Field("levelLoadManager", &UISetLevelIndex::levelLoadManager);
}

void UISetLevelIndex::OnEnable() {
    if (!levelLoadManager) levelLoadManager = Korvel::LevelManagement::LevelLoadManager::Instance();
    engine::Text* label = Get<engine::Text>();
    if (!label || !levelLoadManager) return;
    // The stored number counts from 0, so 0 is shown as "Level 1".
    label->text = "Level " + std::to_string(levelLoadManager->currLevelIndex + 1);
}
