/*
 * Registers the template list under its field name so that asset data can fill it.
 */
#include "game/core/levels/LevelSetTemplate.h"

#include "engine/data/Reflect.h"

namespace Korvel::LevelManagement {

void LevelSetTemplate::RegisterType() {
    engine::Reflect<LevelSetTemplate>("LevelSetTemplate").Field("levelTemplates", &LevelSetTemplate::levelTemplates);
}

}  // namespace Korvel::LevelManagement
