// Lays a UTF-8 string out in a box: line breaks at '\n', word wrapping at spaces (a word
// longer than the box is broken between letters), kerning, line spacing and the nine
// alignments. Positions are in pixels at a given em size; nothing is drawn or baked here.
// The buffers are kept between builds, so laying out again allocates nothing once warm.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Font;

struct TextLayoutSettings {
    float pixelSize = 36;  // em size in pixels
    Vec2 box{0, 0};        // pixels; the width wraps, both place the block
    UIAlignment alignment = UIAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;  // multiplies the font's line height
};

struct PlacedGlyph {
    uint32_t codepoint = 0;
    int glyph = 0;
    float x = 0;         // pen position from the box's left edge
    float baseline = 0;  // from the box's top edge, downwards
    int line = 0;
};

class TextLayout {
public:
    struct Line {
        size_t first = 0, end = 0;  // code point range
        float width = 0;            // without trailing spaces
    };

    void Build(const Font& font, std::string_view utf8, const TextLayoutSettings& settings);

    // Visible glyphs (spaces and line breaks are not listed).
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    int lineCount() const { return int(lines_.size()); }
    // The block's size: widest line, and first ascent to last descent.
    Vec2 size() const { return size_; }
    // Whether the block fits the box it was laid out for (best fit asks this).
    bool FitsBox() const { return fits_; }

private:
    void DecodeAndMeasure(const Font& font, std::string_view utf8, float scale);
    void BreakLines(float maxWidth, bool wrap);
    float RunWidth(size_t first, size_t end) const;

    std::vector<uint32_t> codepoints_;
    std::vector<int> glyphIndex_;
    std::vector<float> advance_;     // pixels
    std::vector<float> kernBefore_;  // pixels, with the code point before it
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    Vec2 size_;
    bool fits_ = true;
};

}  // namespace engine
