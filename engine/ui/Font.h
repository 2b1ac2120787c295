// A TrueType font file read with stb_truetype: metrics for laying text out and glyph
// bitmaps for the atlas. Sizes are em sizes in pixels (as CSS font-size). Fonts are kept for
// the program's life; a missing or broken file logs one error and gives a placeholder whose
// glyphs are drawn as magenta boxes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

class Font {
public:
    // DejaVu Sans, found at run time (UIResources::fontPath() overrides it).
    static const Font* Default();
    // The font at path (absolute, or relative to the data root); never null.
    static const Font* Load(std::string_view path);
    // Where the default font is looked for: the override, the usual DejaVu folder, fc-match.
    static std::string FindDefaultFontFile();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool IsValid() const { return info_ != nullptr; }
    const std::string& path() const { return path_; }
    // Small number unique per loaded font (atlas keys).
    uint32_t id() const { return id_; }

    // Font units to pixels at an em size of pixelSize.
    float ScaleFor(float pixelSize) const;
    // In font units: ascent above the baseline (positive), descent (negative), line gap.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int lineGap() const { return lineGap_; }

    // Glyph for a code point; 0 is the font's "missing glyph" box.
    int GlyphIndex(uint32_t codepoint) const;
    // Horizontal advance and kerning, in font units.
    int Advance(int glyph) const;
    int Kerning(int left, int right) const;

    // Bitmap box of a glyph at a scale, relative to the pen on the baseline (y down).
    void BitmapBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const;
    // Coverage bitmap (one byte per pixel) of the box above.
    void Render(int glyph, float scale, uint8_t* out, int width, int height, int stride) const;

private:
    static constexpr int kAsciiCount = 128;
    Font(std::string path, uint32_t id);
    bool LoadFile(std::string& error);

    std::string path_;
    uint32_t id_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int unitsPerEm_ = 1000;
    int ascent_ = 800, descent_ = -200, lineGap_ = 0;
    int asciiGlyph_[kAsciiCount] = {};
};

}  // namespace engine
