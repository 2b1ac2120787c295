#include "game/GameTypes.h"

#include "engine/data/Reflect.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "game/core/worlds/WorldManager.h"
#include "game/core/worlds/WorldProgressionManagerUI.h"

void RegisterWorldTypes() {
    using engine::Reflect;
    Reflect<WorldManager>("WorldManager")
        .Field("Themes", &WorldManager::Themes)
        .Field("ChallengeTheme", &WorldManager::ChallengeTheme)
        .Field("challengeMode", &WorldManager::challengeMode)
        .Method("Decorate", &WorldManager::Decorate);
    Reflect<WorldProgressionManagerUI>("WorldProgressionManagerUI")
        .Field("nextPreview", &WorldProgressionManagerUI::nextPreview)
        .Field("currentPreview", &WorldProgressionManagerUI::currentPreview)
        .Field("Fills", &WorldProgressionManagerUI::Fills)
        .Field("delay", &WorldProgressionManagerUI::delay)
        .Field("duration", &WorldProgressionManagerUI::duration)
        .Method("Hide", &WorldProgressionManagerUI::Hide);
}
