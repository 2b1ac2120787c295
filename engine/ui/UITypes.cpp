/*
 * Registers what UI data can refer to: the loaders for sprite and font files, then each UI
 * component type.
 */
#include "engine/EngineTypes.h"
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
    // The key selects the loader, which receives the path as a string and returns the loaded
    // resource.
    RegisterResourceLoader<Sprite>("sprite", [](const std::string& path) { return Sprite::Load(path); });
    RegisterResourceLoader<Font>("font", [](const std::string& path) { return Font::Load(path); });
    // Each class describes itself in its own RegisterType; a new UI component needs its call added
    // here before data can use it.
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
