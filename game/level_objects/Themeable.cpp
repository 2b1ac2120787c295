#include "game/level_objects/Themeable.h"

#include "engine/data/Reflect.h"

void Themeable::RegisterType() {
    // "type" names the component in data, so the field is written "themeableType" (as the
    // UI image's type is "imageType").
    engine::Reflect<Themeable>("Themeable").Field("themeableType", &Themeable::type);
}
