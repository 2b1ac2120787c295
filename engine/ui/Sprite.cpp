/*
 * Loads each picture once per path, as PNG pixels or as a parsed SVG, and hands out images sized
 * for drawing. Load looks in a registry that owns the sprites, and on a miss LoadFromFile picks
 * the decoder by file suffix and fills in size and borders. RasterFor then returns the PNG's
 * single image, or an SVG raster made on demand and kept per size bucket. Failures are kept as
 * well, so a broken file or a failed raster is not tried again at every draw.
 */
#include "engine/ui/Sprite.h"

#include <cctype>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/ui/SvgDocument.h"
#include "engine/ui/UIResources.h"

namespace engine {
namespace {

// What SizeToSprite gives a placeholder: big enough to be seen.
constexpr Vec2 kPlaceholderSize{100, 100};

// The map owns the sprites, and their addresses hold while it grows. std::less<> lets find take a
// string_view without building a string.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    return sprites;
}

// Only s is lowered, so suffix must be passed in lower case.
bool EndsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The data-slice attribute of the root <svg> element, CSS shorthand order.
UIBorder ParseSliceAttribute(std::string_view text) {
    UIBorder b;
    size_t open = text.find("<svg");
    if (open == std::string_view::npos) return b;
    size_t close = text.find('>', open);
    // The search stays inside the root tag, so the same attribute on a child element has no
    // effect.
    std::string_view tag = text.substr(open, close == std::string_view::npos ? text.npos : close - open);
    constexpr std::string_view kAttr = "data-slice=";
    size_t at = tag.find(kAttr);
    if (at == std::string_view::npos || at + kAttr.size() >= tag.size()) return b;
    char quote = tag[at + kAttr.size()];
    size_t start = at + kAttr.size() + 1, end = tag.find(quote, start);
    if (end == std::string_view::npos) return b;
    std::string values(tag.substr(start, end - start));
    float v[4];
    int n = 0;
    const char* p = values.c_str();
    char* next = nullptr;
    // Stops at the first text that is not a number: "12px 8" gives just 12.
    while (n < 4) {
        float f = std::strtof(p, &next);
        if (next == p) break;
        v[n++] = std::max(0.0f, f);
        p = next;
    }
    if (n == 0) return b;
    // "10 20" gives top and bottom 10, right and left 20. UIBorder takes its sides in another
    // order than CSS.
    float top = v[0], right = n > 1 ? v[1] : v[0], bottom = n > 2 ? v[2] : v[0], left = n > 3 ? v[3] : right;
    return {left, bottom, right, top};
}

// Examples: 10 becomes 12, 33 becomes 35 (32 x 2^(1/8) = 34.9, rounded up), 5000 becomes 4096. The
// small subtractions keep float error from pushing an exact step such as 64 up to the next one;
// the max then makes sure the side is not below px before the cap.
float BucketSide(float px) {
    if (px <= 0) return Sprite::kLinearBucketStep;
    if (px <= Sprite::kLinearBucketLimit)
        return std::max(Sprite::kLinearBucketStep,
                        std::ceil(px / Sprite::kLinearBucketStep) * Sprite::kLinearBucketStep);
    float steps = std::ceil(Sprite::kBucketStepsPerOctave * std::log2(px / Sprite::kLinearBucketLimit) - 1e-4f);
    float side = std::ceil(Sprite::kLinearBucketLimit * std::exp2(steps / Sprite::kBucketStepsPerOctave) - 1e-3f);
    return std::min(std::max(side, std::ceil(px)), Sprite::kMaxRasterSide);
}

}  // namespace

Sprite::Sprite(std::string path) : path_(std::move(path)) {}
Sprite::~Sprite() = default;

const Sprite* Sprite::Load(std::string_view path) {
    auto& reg = Registry();
    if (auto it = reg.find(path); it != reg.end()) return it->second.get();
    std::unique_ptr<Sprite> s(new Sprite(std::string(path)));
    s->LoadFromFile();
    // An invalid sprite is registered too, which is what keeps its error to one log line.
    return reg.emplace(std::string(path), std::move(s)).first->second.get();
}

void Sprite::LoadFromFile() {
    std::string file = UIResources::Resolve(path_);
    std::string error;
    if (EndsWith(path_, ".png")) {
        valid_ = LoadPng(file, error);
    } else {
        std::string text;
        if (!ReadFile(file, text))
            error = "cannot read the file";
        else
#ifdef __EMSCRIPTEN__
            valid_ = LoadPrerendered(file, text, error);
#else
            valid_ = LoadSvg(text, error);
#endif
    }
    // Trailing whitespace goes first, so the text added after the error stays on the same log
    // line.
    if (!valid_) {
        while (!error.empty() && std::isspace(static_cast<unsigned char>(error.back()))) error.pop_back();
        error_ = error;
        Log::Error("UI sprite " + file + ": " + error + " (drawn as a magenta placeholder)");
        size_ = kPlaceholderSize;
    }
}

bool Sprite::LoadSvg(const std::string& text, std::string& error) {
    auto doc = std::make_unique<SvgDocument>();
    if (!doc->Parse(text, error)) return false;
    size_ = doc->size();
    border_ = ParseSliceAttribute(text);
    svg_ = std::move(doc);
    return true;
}

#ifdef __EMSCRIPTEN__
// The browser build has no SVG library: each SVG was rasterised beside itself (name.svg.png)
// when the bundle was built, at its own size, which is its size on the canvas's reference
// screen. Its text still gives the nine-slice borders.
bool Sprite::LoadPrerendered(const std::string& file, const std::string& text, std::string& error) {
    if (!LoadPng(file + ".png", error)) return false;
    border_ = ParseSliceAttribute(text);
    return true;
}
#endif

// Asks stb_image for 4 channels whatever the file has, so the copy is always width x height x 4
// bytes.
bool Sprite::LoadPng(const std::string& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = why ? why : "cannot decode the picture";
        return false;
    }
    picture_ = std::make_unique<Image>(w, h);
    std::copy(pixels, pixels + size_t(w) * size_t(h) * 4, picture_->rgba.begin());
    picture_->version = 1;
    stbi_image_free(pixels);
    size_ = {float(w), float(h)};
    return true;
}

Vec2 Sprite::BucketFor(Vec2 pixelSize) { return {BucketSide(pixelSize.x), BucketSide(pixelSize.y)}; }

// A placeholder must leave first, since it has neither picture_ nor svg_ to use. Returned pointers
// survive growth of rasters_ because each image is held by its own unique_ptr.
const Image* Sprite::RasterFor(Vec2 pixelSize) const {
    if (!valid_) return nullptr;
    if (picture_) return picture_.get();
    Vec2 bucket = BucketFor(pixelSize);
    for (const Raster& r : rasters_)
        if (r.bucket == bucket) return r.image.get();
    auto image = std::make_unique<Image>();
    std::string error;
    if (!svg_->Rasterize(int(bucket.x), int(bucket.y), *image, error)) {
        Log::Error("UI sprite " + path_ + ": " + error);
        image = std::make_unique<Image>(1, 1);
        image->Fill(Color::Magenta());
    }
    rasters_.push_back({bucket, std::move(image)});
    return rasters_.back().image.get();
}

}  // namespace engine
