#include "engine/ui/Text.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UIRect.h"

namespace engine {

bool Text::KeyMatches(const Font& f, Vec2 box, float pixelsPerUnit) const {
    return laidOut_ && key_.font == &f && key_.box == box && key_.pixelsPerUnit == pixelsPerUnit &&
           key_.fontSize == fontSize && key_.minFontSize == minFontSize && key_.lineSpacing == lineSpacing &&
           key_.alignment == alignment && key_.wrap == wrap && key_.bestFit == bestFit && key_.text == text;
}

float Text::FittingSize(const Font& f, Vec2 box, float pixelsPerUnit) {
    // Largest whole size in [minFontSize, fontSize] whose layout fits the box.
    int lo = int(std::ceil(std::min(minFontSize, fontSize))), hi = int(std::floor(fontSize));
    TextLayoutSettings s{float(hi) * pixelsPerUnit, box, alignment, wrap, lineSpacing};
    layout_.Build(f, text, s);
    if (layout_.FitsBox() || hi <= lo) return layout_.FitsBox() ? fontSize : float(lo);
    int best = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        s.pixelSize = float(mid) * pixelsPerUnit;
        layout_.Build(f, text, s);
        if (layout_.FitsBox()) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return float(best);
}

void Text::Relayout(const Font& f, Vec2 box, float pixelsPerUnit) {
    appliedSize_ = bestFit ? FittingSize(f, box, pixelsPerUnit) : fontSize;
    float pixelSize = appliedSize_ * pixelsPerUnit;
    layout_.Build(f, text, {pixelSize, box, alignment, wrap, lineSpacing});
    int baked = std::clamp(int(std::lround(pixelSize)), 1, GlyphAtlas::kMaxPixelSize);
    glyphScale_ = pixelSize > float(GlyphAtlas::kMaxPixelSize) ? pixelSize / float(baked) : 1.0f;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    drawn_.clear();
    for (const PlacedGlyph& g : layout_.glyphs()) drawn_.push_back({&atlas.Get(f, g.glyph, baked), g.x, g.baseline});

    key_.text = text;
    key_.box = box;
    key_.pixelsPerUnit = pixelsPerUnit;
    key_.fontSize = fontSize;
    key_.minFontSize = minFontSize;
    key_.lineSpacing = lineSpacing;
    key_.alignment = alignment;
    key_.wrap = wrap;
    key_.bestFit = bestFit;
    key_.font = &f;
    laidOut_ = true;
}

void Text::AppendQuads(std::vector<UIQuad>& out, const UIRect& rect, float groupAlpha) {
    Color c = DrawColor(groupAlpha);
    float pixelsPerUnit = rect.canvasScale() * std::fabs(rect.toScreen().scale.y);
    if (c.a <= 0 || text.empty() || pixelsPerUnit <= 0 || fontSize <= 0) return;
    const Font& f = font ? *font : *Font::Default();
    const Box2& box = rect.screenRect();
    if (!KeyMatches(f, box.size(), pixelsPerUnit)) Relayout(f, box.size(), pixelsPerUnit);

    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Whole pixels, so baked glyphs land 1:1 on the screen's pixels.
    float originX = std::round(box.min.x), originTop = std::round(box.max.y);
    auto glyphs = [&](Vec2 offset, Color color) {
        UIQuad q;
        q.color = color;
        for (const DrawnGlyph& d : drawn_) {
            const AtlasGlyph& g = *d.glyph;
            if (g.width <= 0 || g.height <= 0) continue;
            if (g.page < 0 && f.IsValid()) continue;
            float x = originX + offset.x + std::round(d.x) + float(g.left) * glyphScale_;
            float top = originTop + offset.y - std::round(d.baseline) - float(g.top) * glyphScale_;
            q.min = {x, top - float(g.height) * glyphScale_};
            q.max = {x + float(g.width) * glyphScale_, top};
            if (g.page < 0) {
                q.image = nullptr;  // placeholder font: magenta boxes
                q.color = Color::Magenta().WithAlpha(color.a);
                q.uvMin = {0, 0};
                q.uvMax = {1, 1};
            } else {
                const Image& page = atlas.page(g.page);
                q.image = &page;
                q.uvMin = {float(g.x) / float(page.width), float(g.y) / float(page.height)};
                q.uvMax = {float(g.x + g.width) / float(page.width), float(g.y + g.height) / float(page.height)};
            }
            out.push_back(q);
        }
    };
    float ring = std::round(outlineWidth * pixelsPerUnit);
    Color edge = outlineColor.WithAlpha(outlineColor.a * c.a);
    if (ring >= 1 && edge.a > 0) {
        // Eight copies around the glyphs, then the glyphs over them: an outline that keeps the
        // letters readable on any background.
        constexpr float kDiagonal = 0.7071f;
        const Vec2 around[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal},
                               {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
        for (Vec2 dir : around) glyphs({std::round(dir.x * ring), std::round(dir.y * ring)}, edge);
    }
    glyphs({0, 0}, c);
}

void Text::RegisterType() {
    Reflect<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("font", &Text::font);
}

}  // namespace engine
