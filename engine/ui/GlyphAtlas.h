// Glyph bitmaps of every font and pixel size in use, packed on shelves into atlas pages
// (engine::Images: white, coverage in alpha). A glyph is baked the first time it is asked for
// at a size, so text is crisp at the size it is drawn; pages grow taller, then new pages are
// added, and a placed glyph never moves (its pixel position stays valid; uvs are taken from
// the page's current size).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"

namespace engine {

class Font;

struct AtlasGlyph {
    int page = -1;                            // -1: nothing to sample (an empty glyph, or a placeholder font's box)
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the page, top-left origin
    int left = 0, top = 0;                    // bitmap corner relative to the pen (y down)
};

class GlyphAtlas {
public:
    static constexpr int kPageWidth = 1024;
    static constexpr int kInitialPageHeight = 128;
    static constexpr int kMaxPageHeight = 1024;
    static constexpr int kPadding = 1;         // empty pixels around each glyph against bleeding
    static constexpr int kMaxPixelSize = 256;  // larger text is drawn from this size, scaled

    // The atlas every Text draws from (lives for the program).
    static GlyphAtlas& Shared();

    // The glyph at an integer em size in pixels, baked on first use. The reference stays
    // valid for the atlas's life.
    const AtlasGlyph& Get(const Font& font, int glyph, int pixelSize);

    int pageCount() const { return int(pages_.size()); }
    const Image& page(int index) const { return *pages_[size_t(index)].image; }
    size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Page {
        std::unique_ptr<Image> image;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceOn(Page& p, int width, int height, int& x, int& y);
    static void Grow(Page& p);

    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::vector<Page> pages_;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine
