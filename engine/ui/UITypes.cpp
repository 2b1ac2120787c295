/*
 * Introduces the screen UI to the data layer: resource loaders that let data name sprites and
 * fonts, a validator that tries to load sprite files, and the component types. Loaders and
 * validator share Sprite::Load, so a file is judged the same way in both.
 */
#include "engine/EngineTypes.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataPaths.h"
#include "engine/data/ResourceLoaders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {

void RegisterUITypes() {
    // An unreadable file still returns its Sprite, and the reason goes into `why`; for a valid one
    // `why` is left untouched.
    RegisterResourceLoader<Sprite>("sprite", [](const std::string& path, std::string& why) {
        const Sprite* sprite = Sprite::Load(path);
        if (!sprite->IsValid()) why = sprite->error();
        return sprite;
    });
    RegisterResourceLoader<Font>("font", [](const std::string& path, std::string& why) {
        const Font* font = Font::Load(path);
        // Unlike a sprite, a font gets one fixed message whatever went wrong.
        if (!font->IsValid()) why = "not a readable font file";
        return font;
    });
    // Every sprite file reads, referenced or not.
    RegisterDataValidator("sprites", [](const std::string& dataPath) {
        // Files with other endings are passed over without an error; the comparison is
        // case-sensitive.
        if (!dataPath.ends_with(".svg") && !dataPath.ends_with(".png")) return;
        const Sprite* sprite = Sprite::Load(dataPath);
        if (!sprite->IsValid())
            ReportDataError({DataPaths::Display(dataPath), "", "a readable sprite", sprite->error()});
    });
    Canvas::RegisterType();
    UIRect::RegisterType();
    UIGroup::RegisterType();
    VerticalLayout::RegisterType();
    Graphic::RegisterType();
    UIImage::RegisterType();
    TextureImage::RegisterType();
    Text::RegisterType();
    Selectable::RegisterType();
    Button::RegisterType();
    ToggleGroup::RegisterType();
    Toggle::RegisterType();
    Slider::RegisterType();
}

}  // namespace engine
