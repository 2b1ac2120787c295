/*
 * Bakes glyph bitmaps on first request and remembers where each lies. On a miss, Get measures the
 * glyph, has Place find room, renders into scratch_ and copies the coverage into the page's alpha.
 * Place tries only the last page before adding another, and PlaceOn fills a page shelf by shelf,
 * growing it when a shelf runs past the bottom.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/Font.h"

namespace engine {

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, int glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The font id sits above bit 48, the size in bits 32 to 47 and the glyph in the low 32.
    // Clamping comes first, so sizes above 256 share one entry.
    uint64_t key = (uint64_t(font.id()) << 48) | (uint64_t(pixelSize) << 32) | uint32_t(glyph);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    AtlasGlyph g;
    float scale = font.ScaleFor(float(pixelSize));
    int x0, y0, x1, y1;
    font.BitmapBox(glyph, scale, x0, y0, x1, y1);
    g.left = x0;
    g.top = y0;
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    // When any test fails, page stays -1, but the glyph is still cached with its box and is not
    // measured again.
    if (font.IsValid() && g.width > 0 && g.height > 0 && Place(g.width, g.height, g.page, g.x, g.y)) {
        scratch_.assign(size_t(g.width) * size_t(g.height), 0);
        font.Render(glyph, scale, scratch_.data(), g.width, g.height, g.width);
        Image& img = *pages_[size_t(g.page)].image;
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                img.Pixel(g.x + col, g.y + row)[3] = scratch_[size_t(row * g.width + col)];
        ++img.version;
    }
    // unordered_map keeps references to its elements through a rehash, so those handed out earlier
    // stay valid.
    return glyphs_.emplace(key, g).first->second;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    // Refusing oversized glyphs here, up to 1022 pixels a side being accepted, means the new page
    // below has room for what remains.
    if (width + 2 * kPadding > kPageWidth || height + 2 * kPadding > kMaxPageHeight) return false;
    if (!pages_.empty() && PlaceOn(pages_.back(), width, height, x, y)) {
        page = int(pages_.size()) - 1;
        return true;
    }
    Page p;
    p.image = std::make_unique<Image>(kPageWidth, kInitialPageHeight);
    // White everywhere: text colour multiplies it, coverage lives in alpha.
    for (size_t i = 0; i < p.image->rgba.size(); i += 4) std::memset(&p.image->rgba[i], 255, 3);
    p.image->version = 1;
    pages_.push_back(std::move(p));
    page = int(pages_.size()) - 1;
    return PlaceOn(pages_.back(), width, height, x, y);
}

bool GlyphAtlas::PlaceOn(Page& p, int width, int height, int& x, int& y) {
    int w = width + 2 * kPadding, h = height + 2 * kPadding;
    // A glyph taller than a shelf already in use opens a new shelf rather than growing it.
    if (p.cursorX + w > kPageWidth || (h > p.shelfHeight && p.cursorX > 0)) {
        p.shelfY += p.shelfHeight;
        p.shelfHeight = 0;
        p.cursorX = 0;
    }
    p.shelfHeight = std::max(p.shelfHeight, h);
    // One doubling may not be enough: a shelf 300 high at the top takes a page from 128 through
    // 256 to 512.
    while (p.shelfY + p.shelfHeight > p.image->height) {
        // The shelf fields have already moved by now, which does no harm, as Place then adds a
        // page and does not come back to this one.
        if (p.image->height >= kMaxPageHeight) return false;
        Grow(p);
    }
    x = p.cursorX + kPadding;
    y = p.shelfY + kPadding;
    p.cursorX += w;
    return true;
}

void GlyphAtlas::Grow(Page& p) {
    Image& img = *p.image;
    int newHeight = std::min(img.height * 2, kMaxPageHeight);
    // Rows are top first, so the old pixels keep their place and the new rows go below.
    size_t oldBytes = img.rgba.size();
    img.rgba.resize(size_t(img.width) * size_t(newHeight) * 4);
    for (size_t i = oldBytes; i < img.rgba.size(); i += 4) {
        std::memset(&img.rgba[i], 255, 3);
        img.rgba[i + 3] = 0;
    }
    img.height = newHeight;
    ++img.version;
}

}  // namespace engine
