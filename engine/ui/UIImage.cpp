/*
 * Draws a sprite or a plain colour in its UIRect as a simple, nine-sliced or partly filled
 * picture. AppendQuads builds the quads in the unscaled layout rectangle and maps them to the
 * screen at the end, so slicing and filling need not know about mirroring. Raster remembers the
 * last picture obtained from the sprite.
 */
#include "engine/ui/UIImage.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UIRect.h"

namespace engine {

void UIImage::SizeToSprite() {
    if (sprite) RequireUIRect(*this).SetSize(sprite->size());
}

// Stores the value as given, without clamping; other property names go to Graphic.
bool UIImage::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "fillAmount") return Graphic::SetAnimatedFloat(property, value);
    fillAmount = value;
    return true;
}

bool UIImage::GetAnimatedFloat(std::string_view property, float& value) const {
    if (property != "fillAmount") return Graphic::GetAnimatedFloat(property, value);
    value = fillAmount;
    return true;
}

// The sprite must not be null when the cache misses, since it is asked for the new picture.
const Image* UIImage::Raster(Vec2 pixelSize) {
    // A UI that does not change size asks the sprite nothing from frame to frame.
    if (sprite != rasterSprite_ || pixelSize != rasterPixels_) {
        raster_ = sprite->RasterFor(pixelSize);
        rasterSprite_ = sprite;
        rasterPixels_ = pixelSize;
    }
    return raster_;
}

void UIImage::AppendQuads(std::vector<UIQuad>& out, const UIRect& rect, float groupAlpha) {
    UIQuad style;
    style.color = DrawColor(groupAlpha);
    if (style.color.a <= 0) return;
    Box2 box = rect.layoutRect();
    const UIAffine& toScreen = rect.toScreen();
    Vec2 drawnScale{std::fabs(toScreen.scale.x), std::fabs(toScreen.scale.y)};
    // A sliced image whose sprite has no borders is drawn as one plain quad.
    bool sliced = type == Type::Sliced && sprite && sprite->IsValid() && !sprite->border().IsZero();
    // Sliced images ignore preserveAspect. The height test guards the division.
    if (preserveAspect && sprite && !sliced && sprite->size().y > 0)
        box = uigeom::FitAspect(box, sprite->size().x / sprite->size().y, rect.pivot);

    if (sprite && !sprite->IsValid()) {
        style.color = Color::Magenta().WithAlpha(style.color.a);
    } else if (sprite && Engine::Get().isRendering()) {
        // Only a drawn frame needs the pixels: a headless run rasterises nothing.
        Vec2 pixels = sliced ? Mul(sprite->size() * rect.canvasScale(), drawnScale) : Mul(box.size(), drawnScale);
        // A sliced sprite is rasterised at its own scaled size, not the box's, so its borders keep
        // their proportions: 64 units at canvas scale 1.5 and drawn scale 2 ask for 192 pixels.
        style.image = Raster(pixels);
    }

    // The list may already hold other graphics' quads; only those from this index on are mapped
    // below.
    size_t first = out.size();
    if (sliced) {
        const UIBorder& b = sprite->border();
        float s = rect.canvasScale();
        Vec2 n = sprite->size();
        uigeom::AppendSliced(out, style, box, {b.left * s, b.bottom * s, b.right * s, b.top * s},
                             {b.left / n.x, b.bottom / n.y, b.right / n.x, b.top / n.y}, fillCenter);
    } else if (type == Type::Filled) {
        // Strips are cut before the mapping, so one screen pixel at a drawn scale of 2 is 0.5
        // here.
        float rowHeight = drawnScale.y > 0 ? 1.0f / drawnScale.y : 1.0f;
        uigeom::AppendFilled(out, style, box, {fillMethod, fillOrigin, fillClockwise, fillAmount}, rowHeight);
    } else {
        uigeom::AppendQuad(out, style, box);
    }
    uigeom::MapQuads(out, first, toScreen);
}

void UIImage::RegisterType() {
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
}

}  // namespace engine
