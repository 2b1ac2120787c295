/*
 * Lays out text in three steps that Build runs in order: decode and measure, break into lines,
 * place glyphs. The first step fills parallel arrays with one entry per code point, and lines are
 * index ranges into them. Breaking depends on the measured advances, and placement depends on the
 * finished lines, since alignment needs each line's width and the total height.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr float kFitTolerance = 0.5f;  // pixels: rounding must not make a text "not fit"

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

}  // namespace

void TextLayout::DecodeAndMeasure(const Font& font, std::string_view utf8, float scale) {
    codepoints_.clear();
    glyphIndex_.clear();
    advance_.clear();
    kernBefore_.clear();
    int previous = 0;
    // The loop has no increment of its own: DecodeUtf8 moves i forward.
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = DecodeUtf8(utf8, i);
        // Dropped from all the arrays, so "\r\n" counts as one break.
        if (cp == '\r') continue;
        // A line break still gets an entry with no width, which keeps the arrays aligned by index.
        int glyph = cp == '\n' ? 0 : font.GlyphIndex(cp);
        codepoints_.push_back(cp);
        glyphIndex_.push_back(glyph);
        advance_.push_back(cp == '\n' ? 0.0f : float(font.Advance(glyph)) * scale);
        kernBefore_.push_back(cp == '\n' ? 0.0f : float(font.Kerning(previous, glyph)) * scale);
        previous = cp == '\n' ? 0 : glyph;
    }
}

// Ignores the first entry's kerning, because its left neighbour is on another line or absent. A
// run of spaces alone has width 0.
float TextLayout::RunWidth(size_t first, size_t end) const {
    while (end > first && IsSpace(codepoints_[end - 1])) --end;
    float w = 0;
    for (size_t i = first; i < end; ++i) w += (i > first ? kernBefore_[i] : 0.0f) + advance_[i];
    return w;
}

void TextLayout::BreakLines(float maxWidth, bool wrap) {
    lines_.clear();
    size_t start = 0;
    float pen = 0;
    size_t lastSpace = SIZE_MAX;  // last space of the current line: where it may break
    // Reads start by reference, so it must be called before start moves to the next line.
    auto push = [&](size_t end) { lines_.push_back({start, end, RunWidth(start, end)}); };
    for (size_t i = 0; i < codepoints_.size(); ++i) {
        uint32_t cp = codepoints_[i];
        if (cp == '\n') {
            push(i);
            start = i + 1;
            pen = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        float next = pen + (i > start ? kernBefore_[i] : 0.0f) + advance_[i];
        // Spaces never cause a break and may hang past the edge. The i > start test keeps at least
        // one character on a line, however narrow the box.
        if (wrap && !IsSpace(cp) && i > start && next > maxWidth + kFitTolerance) {
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                // With width 50 and every advance 10, "ab cde" overflows at 'e' (60). The line
                // "ab" is pushed, the space belongs to neither line, and pen restarts at 20 for
                // "cd".
                push(lastSpace);
                start = lastSpace + 1;
            } else {
                push(i);
                start = i;
            }
            lastSpace = SIZE_MAX;
            pen = RunWidth(start, i);
            next = pen + (i > start ? kernBefore_[i] : 0.0f) + advance_[i];
        }
        if (IsSpace(cp)) lastSpace = i;
        pen = next;
    }
    // Runs even for empty text or after a final '\n', so there is at least one line and Build's
    // size() - 1 cannot wrap around.
    push(codepoints_.size());
}

void TextLayout::Build(const Font& font, std::string_view utf8, const TextLayoutSettings& s) {
    float scale = font.ScaleFor(s.pixelSize);
    DecodeAndMeasure(font, utf8, scale);
    BreakLines(s.box.x, s.wrap);

    float ascent = float(font.ascent()) * scale, descent = float(font.descent()) * scale;
    float lineHeight = (ascent - descent + float(font.lineGap()) * scale) * s.lineSpacing;
    // Line spacing affects only the distance between baselines. With ascent 30, descent -10, no
    // gap, spacing 1.5 and three lines, the height is 40 + 60 * 2 = 160.
    float blockHeight = ascent - descent + lineHeight * float(lines_.size() - 1);
    float widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    size_ = {widest, blockHeight};
    fits_ = widest <= s.box.x + kFitTolerance && blockHeight <= s.box.y + kFitTolerance;

    // Negative when a block taller than the box is not aligned to the top, so the overflow is
    // shared out according to the alignment.
    float top = (s.box.y - blockHeight) * VerticalFractionFromTop(s.alignment);
    float hFraction = HorizontalFraction(s.alignment);
    glyphs_.clear();
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        float baseline = top + ascent + lineHeight * float(li);
        float pen = (s.box.x - line.width) * hFraction;
        for (size_t i = line.first; i < line.end; ++i) {
            // Must follow the same kerning rule as RunWidth, or centred and right-aligned lines
            // would be off.
            if (i > line.first) pen += kernBefore_[i];
            uint32_t cp = codepoints_[i];
            if (!IsSpace(cp)) glyphs_.push_back({cp, glyphIndex_[i], pen, baseline, int(li)});
            pen += advance_[i];
        }
    }
}

}  // namespace engine
