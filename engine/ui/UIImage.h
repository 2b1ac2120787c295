// UIImage: draws a sprite (or a plain colour rectangle when it has none) in its UIRect:
// stretched (simple), nine-sliced by the sprite's borders (sliced), or partly, by a fill
// amount (filled: horizontal, vertical or radial). SVG sprites are rasterised at the pixel
// size they are drawn; a missing sprite draws magenta.
#pragma once

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class UIImage final : public Graphic {
public:
    static void RegisterType();
    enum class Type : uint8_t { Simple, Sliced, Filled };

    const Sprite* sprite = nullptr;  // null: a plain rectangle of `color`
    Type type = Type::Simple;
    bool fillCenter = true;  // sliced: draw the middle cell
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial
    // 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial
    float fillAmount = 1;       // 0..1, filled only
    // Simple and filled: keep the sprite's aspect, the largest such box inside the rect
    // placed by the pivot.
    bool preserveAspect = false;

    // Makes the element the sprite's native size (reference units).
    void SizeToSprite();

    // "alpha", "r", "g", "b" (Graphic) and "fillAmount".
    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& value) const override;

protected:
    void AppendQuads(std::vector<UIQuad>& out, const UIRect& rect, float groupAlpha) override;

private:
    const Image* Raster(Vec2 pixelSize);

    const Sprite* rasterSprite_ = nullptr;
    Vec2 rasterPixels_{-1, -1};
    const Image* raster_ = nullptr;
};

template <>
struct EnumNames<UIImage::Type> {
    static constexpr EnumName<UIImage::Type> values[] = {
        {UIImage::Type::Simple, "Simple"}, {UIImage::Type::Sliced, "Sliced"}, {UIImage::Type::Filled, "Filled"}};
};

}  // namespace engine
