/*
 * Loads TrueType files through stb_truetype and answers metric, glyph and bitmap queries from
 * them. Load keeps one Font per requested path, failed ones included, so a path is read and
 * reported once. Without info_ a font is a placeholder: its queries use fixed values and the
 * header's default metrics, and Render leaves the output untouched.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/ui/UIResources.h"

namespace engine {
namespace {

constexpr const char* kDejaVuFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFcMatchCommand = "fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null";
// The placeholder draws every glyph as a box of this many em wide.
constexpr int kPlaceholderAdvance = 550;

// Entries are not erased, so the pointers Load hands out stay valid. std::less<> lets find take a
// string_view without building a string.
std::map<std::string, std::unique_ptr<Font>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FcMatch() {
    FILE* pipe = popen(kFcMatchCommand, "r");
    if (!pipe) return {};
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    pclose(pipe);
    return out;
}

}  // namespace

Font::Font(std::string path, uint32_t id) : path_(std::move(path)), id_(id) {}
Font::~Font() = default;

std::string Font::FindDefaultFontFile() {
    // The override is returned without checking that it exists, so a wrong path ends as Load's
    // error and a placeholder, not as DejaVu Sans.
    if (!UIResources::fontPath().empty()) return UIResources::Resolve(UIResources::fontPath());
    if (FileExists(kDejaVuFile)) return kDejaVuFile;
    std::string matched = FcMatch();
    // fc-match prints its closest match, which need not be DejaVu Sans; only the file's existence
    // is checked, and empty output fails that too.
    return FileExists(matched) ? matched : std::string();
}

const Font* Font::Default() {
    static const Font* cached = nullptr;
    static std::string cachedFor = "-";
    // The override may change (tests, a setting read late); the look-up is redone only then.
    if (!cached || cachedFor != UIResources::fontPath()) {
        std::string file = FindDefaultFontFile();
        // Not found: Load reports the usual file once and keeps the placeholder under its name.
        cached = Load(file.empty() ? std::string(kDejaVuFile) : file);
        cachedFor = UIResources::fontPath();
    }
    return cached;
}

const Font* Font::Load(std::string_view path) {
    auto& reg = Registry();
    if (auto it = reg.find(path); it != reg.end()) return it->second.get();
    // The registry's size before insertion is the id: 0 for the first font, then 1, 2 and so on.
    // The key is the path as requested, before Resolve.
    std::unique_ptr<Font> f(new Font(UIResources::Resolve(path), uint32_t(reg.size())));
    std::string error;
    if (!f->LoadFile(error)) Log::Error("UI font " + f->path_ + ": " + error + " (text drawn as boxes)");
    return reg.emplace(std::string(path), std::move(f)).first->second.get();
}

bool Font::LoadFile(std::string& error) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    // stb_truetype keeps a pointer into this buffer, so data_ must not change or go away while
    // info_ is in use.
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto info = std::make_unique<stbtt_fontinfo>();
    int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (data_.empty() || offset < 0 || !stbtt_InitFont(info.get(), data_.data(), offset)) {
        error = "not a TrueType font";
        data_.clear();
        return false;
    }
    // Set only once parsing has succeeded, because the queries take a null info_ to mean a
    // placeholder.
    info_ = std::move(info);
    stbtt_GetFontVMetrics(info_.get(), &ascent_, &descent_, &lineGap_);
    // The scale for an em of one pixel is 1 / unitsPerEm; inverting it and adding 0.5 rounds back
    // to the whole number, as 1/2048 gives 2048.
    unitsPerEm_ = int(1.0f / stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f) + 0.5f);
    for (int c = 0; c < kAsciiCount; ++c) asciiGlyph_[c] = stbtt_FindGlyphIndex(info_.get(), c);
    return true;
}

float Font::ScaleFor(float pixelSize) const { return pixelSize / float(unitsPerEm_); }

int Font::GlyphIndex(uint32_t cp) const {
    // Code points other than 0 share glyph 1 in a placeholder, since they all look the same.
    if (!info_) return cp == 0 ? 0 : 1;
    if (cp < uint32_t(kAsciiCount)) return asciiGlyph_[cp];
    return stbtt_FindGlyphIndex(info_.get(), int(cp));
}

int Font::Advance(int glyph) const {
    if (!info_) return kPlaceholderAdvance;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &lsb);
    return advance;
}

int Font::Kerning(int left, int right) const {
    if (!info_ || left <= 0 || right <= 0) return 0;
    return stbtt_GetGlyphKernAdvance(info_.get(), left, right);
}

void Font::BitmapBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const {
    if (!info_) {
        x0 = 0;
        // At 20 pixels the scale is 0.02, so the box is 8 wide (8.8 cut) and 13 high (13.6 cut),
        // inside an advance of 11.
        y0 = -int(float(ascent_) * scale * 0.85f);
        x1 = int(float(kPlaceholderAdvance) * scale * 0.8f);
        y1 = 0;
        return;
    }
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
}

void Font::Render(int glyph, float scale, uint8_t* out, int width, int height, int stride) const {
    if (!info_) return;
    stbtt_MakeGlyphBitmap(info_.get(), out, width, height, stride, scale, scale, glyph);
}

}  // namespace engine
