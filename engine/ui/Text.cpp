/*
 * Turns a string into glyph quads for the UI draw list. On each call AppendQuads compares the
 * current settings with the key of the last layout, and Relayout runs only if they differ,
 * choosing the size, building the lines and fetching baked glyphs from the shared atlas. The quads
 * are then placed from the cached glyphs, after the optional plate so that it lies behind them.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Colours and plate settings are absent from the key because they are read afresh on each draw.
// The box counts by size alone, so moving it keeps the layout. A new field that affects layout
// must be added both here and in Relayout.
bool Text::KeyMatches(const Font& f, Vec2 box, float pixelsPerUnit) const {
    return laidOut_ && key_.font == &f && key_.box == box && key_.pixelsPerUnit == pixelsPerUnit &&
           key_.fontSize == fontSize && key_.minFontSize == minFontSize && key_.lineSpacing == lineSpacing &&
           key_.alignment == alignment && key_.wrap == wrap && key_.bestFit == bestFit && key_.text == text;
}

// Leaves layout_ built at the last size tried, not necessarily the one returned, so the caller has
// to build again.
float Text::FittingSize(const Font& f, Vec2 box, float pixelsPerUnit) {
    // Largest whole size in [minFontSize, fontSize] whose layout fits the box.
    int lo = int(std::ceil(std::min(minFontSize, fontSize))), hi = int(std::floor(fontSize));
    // The largest size is tried first, so text that already fits costs one build.
    TextLayoutSettings s{float(hi) * pixelsPerUnit, box, alignment, wrap, lineSpacing};
    layout_.Build(f, text, s);
    if (layout_.FitsBox() || hi <= lo) return layout_.FitsBox() ? fontSize : float(lo);
    // Stays the answer if nothing fits, in which case the text overflows at the smallest size.
    int best = lo;
    // Binary search, assuming that a size above one that fails fails too. From 10 to 36 with 20
    // the largest that fits, it tries 23, 16, 19, 21 and 20.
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
    // Up to the atlas limit glyphs are drawn unscaled at the rounded size, so 23.6 pixels uses
    // glyphs baked at 24. Beyond it they are enlarged: with a limit of 100, a size of 150 would
    // give 1.5.
    glyphScale_ = pixelSize > float(GlyphAtlas::kMaxPixelSize) ? pixelSize / float(baked) : 1.0f;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    drawn_.clear();
    // These pointers are kept between frames, so atlas entries must not move while drawn_ refers
    // to them.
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
    // The absolute value lets a mirrored element still get a positive text size.
    float pixelsPerUnit = rect.canvasScale() * std::fabs(rect.toScreen().scale.y);
    // Returning here skips the layout as well, so layout() and appliedFontSize() keep their
    // earlier values meanwhile.
    if (c.a <= 0 || text.empty() || pixelsPerUnit <= 0 || fontSize <= 0) return;
    const Font& f = font ? *font : *Font::Default();
    const Box2& box = rect.screenRect();
    if (!KeyMatches(f, box.size(), pixelsPerUnit)) Relayout(f, box.size(), pixelsPerUnit);
    if (plateColor.a > 0) AppendPlate(out, rect, box, c.a);

    GlyphAtlas& atlas = GlyphAtlas::Shared();
    UIQuad q;
    q.color = c;
    // Whole pixels, so baked glyphs land 1:1 on the screen's pixels.
    float originX = std::round(box.min.x), originTop = std::round(box.max.y);
    for (const DrawnGlyph& d : drawn_) {
        const AtlasGlyph& g = *d.glyph;
        if (g.width <= 0 || g.height <= 0) continue;
        // A glyph without an atlas page is skipped for a valid font; only an invalid font goes on
        // to draw the placeholder box.
        if (g.page < 0 && f.IsValid()) continue;
        float x = originX + std::round(d.x) + float(g.left) * glyphScale_;
        // Layout runs downwards and the screen upwards, hence the subtractions. With originTop
        // 500, baseline 30, g.top -22 and height 25 at scale 1, the quad spans 492 down to 467.
        float top = originTop - std::round(d.baseline) - float(g.top) * glyphScale_;
        q.min = {x, top - float(g.height) * glyphScale_};
        q.max = {x + float(g.width) * glyphScale_, top};
        if (g.page < 0) {
            q.image = nullptr;  // placeholder font: magenta boxes
            q.color = Color::Magenta().WithAlpha(c.a);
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
}

// Behind the laid-out block, not the whole box: a plate hugs the words it is there for.
void Text::AppendPlate(std::vector<UIQuad>& out, const UIRect& rect, const Box2& box, float alpha) {
    Vec2 block = layout_.size();
    // The alignment fraction shares out the free space as the layout does: a 120 pixel block
    // centred in a 200 pixel box starts 40 pixels in.
    float left = box.min.x + HorizontalFraction(alignment) * (box.size().x - block.x);
    float top = box.max.y - VerticalFractionFromTop(alignment) * (box.size().y - block.y);
    Vec2 pad = platePadding * rect.canvasScale();
    Box2 plate{{left - pad.x, top - block.y - pad.y}, {left + block.x + pad.x, top + pad.y}};
    UIQuad style;
    style.color = plateColor.WithAlpha(plateColor.a * alpha);
    bool sliced = plateSprite && plateSprite->IsValid() && !plateSprite->border().IsZero();
    if (!sliced) {
        uigeom::AppendQuad(out, style, plate);
        return;
    }
    float s = rect.canvasScale();
    // Without rendering, the quads are still appended but carry no image.
    if (Engine::Get().isRendering()) style.image = plateSprite->RasterFor(plateSprite->size() * s);
    const UIBorder& b = plateSprite->border();
    // Dividing by the sprite's size turns borders into fractions of the picture: 12 of 48 units is
    // 0.25.
    Vec2 n = plateSprite->size();
    uigeom::AppendSliced(out, style, plate, {b.left * s, b.bottom * s, b.right * s, b.top * s},
                         {b.left / n.x, b.bottom / n.y, b.right / n.x, b.top / n.y}, true);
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
        .Field("plateSprite", &Text::plateSprite)
        .Field("plateColor", &Text::plateColor)
        .Field("platePadding", &Text::platePadding)
        .Field("font", &Text::font);
}

}  // namespace engine
