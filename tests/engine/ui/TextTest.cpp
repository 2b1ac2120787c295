/*
 * Checks text from the bytes up to the quads on screen: decoding UTF-8, laying out lines in a box,
 * baking glyphs into atlas pages and drawing Text components. The layout and atlas tests call
 * TextLayout and GlyphAtlas directly, while the TextTest fixture goes through a scene and reads
 * the draw list after a Frame. Layout coordinates have y growing downwards from the top of the
 * box. The layout tests measure widths with the same font instead of fixing pixel numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/support/LogCapture.h"

namespace uitest {
namespace {

// Uses EXPECT because the ASSERT macros work only in functions that return void. When the font is
// not valid, the failure is recorded and the test goes on with it.
const Font& DefaultFont() {
    const Font* f = Font::Default();
    EXPECT_TRUE(f->IsValid()) << "DejaVu Sans (fonts-dejavu-core) is expected on this machine";
    return *f;
}

// Collects the code points of the placed glyphs. Spaces place no glyph, so "alpha beta" comes back
// as "alphabeta".
std::u32string LineText(const TextLayout& layout, int line) {
    std::u32string s;
    for (const PlacedGlyph& g : layout.glyphs())
        if (g.line == line) s += char32_t(g.codepoint);
    return s;
}

float UnwrappedWidth(const Font& f, const char* text, float px) {
    TextLayout l;
    // The box is far larger than any text here and wrapping is off, so the result is the natural
    // width. The settings are pixel size, box, alignment, wrapping and line spacing.
    l.Build(f, text, {px, {1e6f, 1e6f}, UIAlignment::UpperLeft, false, 1});
    return l.size().x;
}

TEST(TextLayoutTest, EveryAlignmentPlacesTheBlockInTheBox) {
    const Font& f = DefaultFont();
    const Vec2 box{500, 300};
    const float px = 40;
    // The descent is negative, measured upwards from the baseline. Subtracting it from a baseline
    // further down therefore moves to the lower edge of the line.
    float scale = f.ScaleFor(px), ascent = float(f.ascent()) * scale, descent = float(f.descent()) * scale;
    for (int a = 0; a < 9; ++a) {
        auto alignment = UIAlignment(a);
        TextLayout l;
        l.Build(f, "Hello\nHi", {px, box, alignment, true, 1});
        ASSERT_EQ(l.lineCount(), 2);
        const TextLayout::Line& first = l.lines()[0];
        float left = l.glyphs().front().x;
        // The space left beside the first line alone. Its line is aligned by its own width, not by
        // that of the whole block.
        float spareX = box.x - first.width;
        float top = l.glyphs().front().baseline - ascent;
        // The gap below the block, measured from the lower edge of the last line to the bottom of
        // the box. Together with the top gap it must make up all the height the text leaves free.
        float bottom = box.y - (l.glyphs().back().baseline - descent);
        std::string what = "alignment " + std::to_string(a);
        EXPECT_NEAR(left, spareX * HorizontalFraction(alignment), 1e-3f) << what;
        EXPECT_NEAR(top, (top + bottom) * VerticalFractionFromTop(alignment), 1e-3f) << what;
        EXPECT_NEAR(top + bottom, box.y - l.size().y, 1e-3f) << what;
        EXPECT_TRUE(l.FitsBox()) << what;
    }
}

TEST(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndHonoursNewlines) {
    const Font& f = DefaultFont();
    const float px = 40;
    // The extra pixel keeps rounding from breaking the line between the two words, and is far too
    // little to let "gamma" in as well.
    float width = UnwrappedWidth(f, "alpha beta", px) + 1;
    TextLayout l;
    l.Build(f, "alpha beta gamma", {px, {width, 1000}, UIAlignment::UpperLeft, true, 1});
    ASSERT_EQ(l.lineCount(), 2);
    EXPECT_EQ(LineText(l, 0), U"alphabeta");
    EXPECT_EQ(LineText(l, 1), U"gamma");
    EXPECT_LE(l.lines()[0].width, width);
    // The first line has nine glyphs, so index 9 is the "g" of "gamma". The space at the break
    // must not indent it.
    EXPECT_FLOAT_EQ(l.glyphs()[9].x, l.glyphs()[0].x) << "the wrapped word starts at the left edge";

    // Room for about five letters and no space to break at, so the word itself has to be split.
    // Letter widths differ, which is why the line count is only given a lower limit.
    float narrow = UnwrappedWidth(f, "abcde", px) + 1;
    l.Build(f, "abcdefghijklmnop", {px, {narrow, 1000}, UIAlignment::UpperLeft, true, 1});
    EXPECT_GE(l.lineCount(), 3);
    EXPECT_EQ(l.glyphs().size(), 16u) << "no letter is lost";
    for (const auto& line : l.lines()) EXPECT_LE(line.width, narrow);

    l.Build(f, "alpha beta gamma", {px, {width, 1000}, UIAlignment::UpperLeft, false, 1});
    EXPECT_EQ(l.lineCount(), 1) << "without wrapping";
    // The full text is wider than a box made for its first two words, so without wrapping it
    // sticks out and does not fit.
    EXPECT_FALSE(l.FitsBox());
    l.Build(f, "a\n\nb", {px, {1000, 1000}, UIAlignment::UpperLeft, false, 2});
    ASSERT_EQ(l.lineCount(), 3);
    // The empty line between the letters counts as a line, so the two baselines are two line
    // heights apart.
    float lineHeight = (l.glyphs()[1].baseline - l.glyphs()[0].baseline) / 2;
    EXPECT_NEAR(lineHeight, 2 * float(f.ascent() - f.descent() + f.lineGap()) * f.ScaleFor(px), 1e-3f)
        << "line spacing multiplies the font's line height";
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesBadBytes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // The literal with \xFF is split because "b" is a hex digit and would otherwise be read as
    // part of the escape. The broken sequences also fix how many bytes one replacement takes: the
    // overlong and the truncated one give a mark for each byte, the encoded surrogate a single
    // mark for all three.
    const Case cases[] = {
        {"h\xC3\xA9llo", U"h\u00E9llo"},
        {"\xE2\x82\xAC 5", U"\u20AC 5"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},  // overlong, then a lone continuation byte
        {"\xE2\x82", U"\uFFFD\uFFFD"},  // truncated at the end
        {"\xED\xA0\x80", U"\uFFFD"},    // a surrogate
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        // The loop has no step of its own: DecodeUtf8 moves i forward. It must consume at least
        // one byte even of bad input, or the loop would never end.
        for (size_t i = 0; i < c.bytes.size();) decoded += char32_t(DecodeUtf8(c.bytes, i));
        EXPECT_EQ(decoded, c.expected) << c.bytes;
    }
    const Font& f = DefaultFont();
    TextLayout l;
    l.Build(f, "h\xC3\xA9llo \xE2\x82\xAC", {30, {1000, 100}, UIAlignment::UpperLeft, true, 1});
    // Seven characters give six glyphs, since the space places none. Index 1 is the accented
    // letter and index 5 the euro sign.
    ASSERT_EQ(l.glyphs().size(), 6u);
    EXPECT_EQ(l.glyphs()[1].codepoint, 0xE9u);
    EXPECT_NE(l.glyphs()[1].glyph, 0) << "the font has the letter";
    EXPECT_NE(l.glyphs()[5].glyph, 0);
}

TEST(GlyphAtlasTest, PagesGrowAndAddWithoutMovingBakedGlyphs) {
    const Font& f = DefaultFont();
    GlyphAtlas atlas;
    // This reference is used again after many more glyphs have been added, so the atlas must keep
    // its entries at fixed addresses while it grows.
    const AtlasGlyph& a = atlas.Get(f, f.GlyphIndex('A'), 24);
    ASSERT_EQ(a.page, 0);
    // Keeps the alpha values of the glyph's pixels, to be compared once the page has grown.
    std::vector<uint8_t> before;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) before.push_back(atlas.page(0).Pixel(a.x + x, a.y + y)[3]);
    EXPECT_EQ(&atlas.Get(f, f.GlyphIndex('A'), 24), &a) << "baked once";
    EXPECT_EQ(atlas.page(0).height, GlyphAtlas::kInitialPageHeight);

    // Each new size makes a fresh set of 26 glyphs, so the first page fills up. The loop ends
    // because a page has a height limit, after which a second page must be opened.
    for (int size = 60; atlas.pageCount() < 2; size += 4)
        for (char c = 'a'; c <= 'z'; ++c) atlas.Get(f, f.GlyphIndex(uint32_t(c)), size);
    EXPECT_EQ(atlas.page(0).height, GlyphAtlas::kMaxPageHeight) << "the first page grew to its limit first";
    std::vector<uint8_t> after;
    // Reads with the position stored before the growth. Pixel positions must stay the same,
    // although the fraction of the page they stand for changes with its height.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) after.push_back(atlas.page(0).Pixel(a.x + x, a.y + y)[3]);
    EXPECT_EQ(before, after) << "growing keeps the pixels where the glyph says they are";
    // Two blank snapshots would also be equal, so this makes sure that there was ink to compare.
    EXPECT_GT(*std::max_element(after.begin(), after.end()), 200);
}

class TextTest : public UIScene {
protected:
    Text* MakeText(const char* s, float fontSize, Vec2 size) {
        Text* t = Element("text", nullptr, {540, 960}, size)->sceneObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
    // The quads of the last draw list, with the largest glyph height.
    float TallestQuad() const {
        // Looks only at what the last frame drew, and gives 0 when nothing was drawn.
        float h = 0;
        for (const UIQuad& q : UISystem::Get().drawList().quads) h = std::max(h, q.max.y - q.min.y);
        return h;
    }
};

TEST_F(TextTest, GlyphsAreBakedCrispAtTheDrawnSize) {
    Text* t = MakeText("Ag\xC3\xA9", 48, {400, 100});
    t->color = Color(1, 0.5f, 0, 0.5f);
    Frame();
    const auto& quads = ui().drawList().quads;
    ASSERT_EQ(quads.size(), 3u);
    for (const UIQuad& q : quads) {
        ASSERT_NE(q.image, nullptr);
        const Image& page = *q.image;
        EXPECT_EQ(q.color, Color(1, 0.5f, 0, 0.5f));
        float w = q.max.x - q.min.x, h = q.max.y - q.min.y;
        EXPECT_EQ(w, std::round(w)) << "whole pixels";
        EXPECT_EQ(q.min.x, std::round(q.min.x));
        // The texture coordinates are fractions of the page, so their difference times the page
        // size is the number of texels. It must equal the size on screen for the glyph to be drawn
        // unscaled.
        EXPECT_NEAR((q.uvMax.x - q.uvMin.x) * float(page.width), w, 1e-3f) << "one texel per pixel";
        EXPECT_NEAR((q.uvMax.y - q.uvMin.y) * float(page.height), h, 1e-3f);
        // Counts the texels in the quad's part of the page that are more than half covered, so a
        // quad that points at an empty area would fail.
        int covered = 0;
        for (int y = int(q.uvMin.y * float(page.height)); y < int(q.uvMax.y * float(page.height)); ++y)
            for (int x = int(q.uvMin.x * float(page.width)); x < int(q.uvMax.x * float(page.width)); ++x)
                covered += page.Pixel(x, y)[3] > 128;
        EXPECT_GT(covered, 10) << "the glyph is in the atlas";
    }
    float tallAt1080 = TallestQuad();

    Input::SetScreenSize({540, 960});
    Frame();
    // Each baked glyph has a whole number of pixels, so half the size is met only to within a
    // pixel or so.
    EXPECT_NEAR(TallestQuad(), tallAt1080 / 2, 1.5f) << "baked again at half the pixels, not scaled down";
    const UIQuad& q = ui().drawList().quads.front();
    EXPECT_NEAR((q.uvMax.y - q.uvMin.y) * float(q.image->height), q.max.y - q.min.y, 1e-3f);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* t = MakeText("a rather long sentence that cannot fit at this size", 80, {300, 120});
    Frame();
    EXPECT_FALSE(t->layout().FitsBox());
    // Without best fit the requested size is kept, even though the text overflows its box.
    EXPECT_EQ(t->appliedFontSize(), 80);

    t->bestFit = true;
    t->minFontSize = 12;
    Frame();
    EXPECT_TRUE(t->layout().FitsBox());
    EXPECT_LT(t->appliedFontSize(), 80);
    EXPECT_GE(t->appliedFontSize(), 12);
    float fitted = t->appliedFontSize();
    t->text += " and then some more";
    Frame();
    // The fit is worked out anew for the changed text, starting from the requested size and not
    // from the last result; the short text below goes all the way back to 80.
    EXPECT_LT(t->appliedFontSize(), fitted) << "a longer text shrinks further";

    t->text = "tiny";
    Frame();
    EXPECT_EQ(t->appliedFontSize(), 80) << "a text that fits keeps its size";
}

TEST_F(TextTest, MissingFontDrawsBoxesAndReportsOnce) {
    // Set up before the font is first loaded, so the single error is caught whether it comes from
    // loading or from drawing.
    kbtest::LogCapture log;
    Text* t = MakeText("ab", 40, {400, 100});
    t->font = Font::Load("fonts/no-such-font.ttf");
    Frame();
    Frame();
    Text* again = MakeText("c", 40, {400, 100});
    again->font = Font::Load("fonts/no-such-font.ttf");
    Frame();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("no-such-font.ttf"), std::string::npos) << log.errors()[0];
    const auto& quads = ui().drawList().quads;
    // Three quads are one box for each letter of both texts. They carry no image, as there are no
    // glyphs to bake.
    ASSERT_EQ(quads.size(), 3u);
    for (const UIQuad& q : quads) {
        EXPECT_EQ(q.image, nullptr);
        EXPECT_EQ(q.color, Color::Magenta());
        EXPECT_GT(q.max.x - q.min.x, 0);
    }
}

}  // namespace
}  // namespace uitest
