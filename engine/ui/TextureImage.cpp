/*
 * Turns the texture into at most one quad: built in layout space, shrunk to the shown part's
 * aspect if asked, then mapped to the screen by the rect's transform.
 */
#include "engine/ui/TextureImage.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/ui/UIRect.h"

namespace engine {

void TextureImage::AppendQuads(std::vector<UIQuad>& out, const UIRect& rect, float groupAlpha) {
    UIQuad style;
    style.color = DrawColor(groupAlpha);
    if (style.color.a <= 0) return;
    style.image = texture && !texture->IsEmpty() ? texture : nullptr;
    Box2 box = rect.layoutRect();
    if (preserveAspect && style.image) {
        // Only the shown part counts, and fabs allows a mirrored uv range. A 1920x1080 texture
        // with u 0..0.5 and v 0..1 gives 960/1080, about 0.89.
        float w = std::fabs(uvMax.x - uvMin.x) * float(texture->width);
        float h = std::fabs(uvMax.y - uvMin.y) * float(texture->height);
        if (h > 0) box = uigeom::FitAspect(box, w / h, rect.pivot);
    }
    size_t first = out.size();
    uigeom::AppendQuad(out, style, box, uvMin, uvMax);
    uigeom::MapQuads(out, first, rect.toScreen());
}

void TextureImage::RegisterType() {
    Reflect<TextureImage>("TextureImage")
        .Base<Graphic>()
        .Field("uvMin", &TextureImage::uvMin)
        .Field("uvMax", &TextureImage::uvMax)
        .Field("preserveAspect", &TextureImage::preserveAspect);
}

}  // namespace engine
