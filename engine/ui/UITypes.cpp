#include "engine/ui/UITypes.h"

#include "engine/data/Reflect.h"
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

template <>
struct EnumNames<UIAlignment> {
    static constexpr EnumName<UIAlignment> values[] = {
        {UIAlignment::UpperLeft, "UpperLeft"},     {UIAlignment::UpperCenter, "UpperCenter"},
        {UIAlignment::UpperRight, "UpperRight"},   {UIAlignment::MiddleLeft, "MiddleLeft"},
        {UIAlignment::MiddleCenter, "MiddleCenter"}, {UIAlignment::MiddleRight, "MiddleRight"},
        {UIAlignment::LowerLeft, "LowerLeft"},     {UIAlignment::LowerCenter, "LowerCenter"},
        {UIAlignment::LowerRight, "LowerRight"}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr EnumName<FillMethod> values[] = {
        {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}};
};
template <>
struct EnumNames<UIImage::Type> {
    static constexpr EnumName<UIImage::Type> values[] = {
        {UIImage::Type::Simple, "Simple"}, {UIImage::Type::Sliced, "Sliced"}, {UIImage::Type::Filled, "Filled"}};
};
template <>
struct EnumNames<Slider::Direction> {
    static constexpr EnumName<Slider::Direction> values[] = {{Slider::Direction::LeftToRight, "LeftToRight"},
                                                            {Slider::Direction::RightToLeft, "RightToLeft"},
                                                            {Slider::Direction::BottomToTop, "BottomToTop"},
                                                            {Slider::Direction::TopToBottom, "TopToBottom"}};
};

namespace {

void RegisterSelectable() {
    Reflect<Selectable::ColorBlock>("ColorBlock")
        .Field("normal", &Selectable::ColorBlock::normal)
        .Field("highlighted", &Selectable::ColorBlock::highlighted)
        .Field("pressed", &Selectable::ColorBlock::pressed)
        .Field("disabled", &Selectable::ColorBlock::disabled)
        .Field("fadeDuration", &Selectable::ColorBlock::fadeDuration);
    Reflect<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors);
    Reflect<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);
    Reflect<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    Reflect<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("checkmark", &Toggle::checkmark)
        .Field("group", &Toggle::group);
    Reflect<Slider>("Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

void RegisterGraphics() {
    Reflect<Graphic>("Graphic").Field("color", &Graphic::color).Field("touchable", &Graphic::touchable);
    Reflect<UIImage>("Image")
        .Base<Graphic>()
        .Field("sprite", &UIImage::sprite)
        .Field("imageType", &UIImage::type)  // "type" names the component itself
        .Field("fillCenter", &UIImage::fillCenter)
        .Field("fillMethod", &UIImage::fillMethod)
        .Field("fillOrigin", &UIImage::fillOrigin)
        .Field("fillClockwise", &UIImage::fillClockwise)
        .Field("fillAmount", &UIImage::fillAmount)
        .Field("preserveAspect", &UIImage::preserveAspect)
        .Method("SizeToSprite", &UIImage::SizeToSprite);
    Reflect<TextureImage>("TextureImage")
        .Base<Graphic>()
        .Field("uvMin", &TextureImage::uvMin)
        .Field("uvMax", &TextureImage::uvMax)
        .Field("preserveAspect", &TextureImage::preserveAspect);
    Reflect<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("font", &Text::font);
}

}  // namespace

void RegisterUITypes() {
    RegisterResourceLoader<Sprite>("sprite", [](const std::string& path) { return Sprite::Load(path); });
    RegisterResourceLoader<Font>("font", [](const std::string& path) { return Font::Load(path); });
    Reflect<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
    Reflect<UIRect>("UIRect")
        .Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("anchoredPosition", &UIRect::anchoredPosition)
        .Field("sizeDelta", &UIRect::sizeDelta);
    Reflect<UIGroup>("UIGroup")
        .Field("alpha", &UIGroup::alpha)
        .Field("interactable", &UIGroup::interactable)
        .Field("blocksTouches", &UIGroup::blocksTouches);
    Reflect<VerticalLayout::Padding>("Padding")
        .Field("left", &VerticalLayout::Padding::left)
        .Field("right", &VerticalLayout::Padding::right)
        .Field("top", &VerticalLayout::Padding::top)
        .Field("bottom", &VerticalLayout::Padding::bottom);
    Reflect<VerticalLayout>("VerticalLayout")
        .Field("padding", &VerticalLayout::padding)
        .Field("spacing", &VerticalLayout::spacing)
        .Field("childAlignment", &VerticalLayout::childAlignment)
        .Field("childControlWidth", &VerticalLayout::childControlWidth)
        .Field("childControlHeight", &VerticalLayout::childControlHeight)
        .Field("childForceExpandWidth", &VerticalLayout::childForceExpandWidth)
        .Field("childForceExpandHeight", &VerticalLayout::childForceExpandHeight);
    RegisterGraphics();
    RegisterSelectable();
}

}  // namespace engine
