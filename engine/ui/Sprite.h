// A picture the UI draws: an SVG file rasterised at the pixel size it is drawn (crisp at any
// screen size), or a PNG shown as it is. Sprites are loaded by path relative to the data root
// and live as long as the program (images hold plain pointers to them).
//
// Sprite units: 1 unit is 1 reference pixel of the canvas (an SVG's width/height in CSS px,
// a PNG's pixels), so `UIImage::SizeToSprite()` makes an element as big as the sprite was
// drawn for the 1080-wide reference screen.
//
// Nine-slice borders come from the SVG itself: an attribute on the root element,
//     <svg ... data-slice="top right bottom left">
// in sprite units, with CSS shorthand (one value for all four sides, two for vertical and
// horizontal, three for top, horizontal, bottom). librsvg ignores the attribute. PNG sprites
// have no borders.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class SvgDocument;

class Sprite {
public:
    // The sprite at path ("sprites/ui/button.svg"), loaded on first use. Never null: a missing
    // or broken file logs one error line naming it and gives a placeholder (IsValid() false)
    // that images draw in magenta.
    static const Sprite* Load(std::string_view path);

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& path() const { return path_; }
    bool IsValid() const { return valid_; }
    // Why the file could not be used ("" for a valid sprite).
    const std::string& error() const { return error_; }
    bool IsVector() const { return svg_ != nullptr; }
    // Native size in sprite units.
    Vec2 size() const { return size_; }
    // Nine-slice borders in sprite units (all zero when the sprite has none).
    const UIBorder& border() const { return border_; }

    // The picture to draw at about pixelSize screen pixels. An SVG is rasterised once per size
    // bucket (BucketFor) and the result kept; a PNG is always its own pixels. Null for a
    // placeholder.
    const Image* RasterFor(Vec2 pixelSize) const;
    // The rasterised size that serves pixelSize: each side rounded up to a step of a
    // geometric series (about 9% apart) above kLinearBucketLimit pixels, to a multiple of
    // kLinearBucketStep below it, and capped at kMaxRasterSide.
    static Vec2 BucketFor(Vec2 pixelSize);
    // How many rasters this sprite has made so far (tests and diagnostics).
    int rasterCount() const { return int(rasters_.size()); }

    static constexpr float kLinearBucketLimit = 32;
    static constexpr float kLinearBucketStep = 4;
    static constexpr float kBucketStepsPerOctave = 8;
    static constexpr float kMaxRasterSide = 4096;

private:
    struct Raster {
        Vec2 bucket;
        std::unique_ptr<Image> image;
    };

    explicit Sprite(std::string path);
    void LoadFromFile();
    bool LoadSvg(const std::string& text, std::string& error);
    bool LoadPng(const std::string& file, std::string& error);
#ifdef __EMSCRIPTEN__
    bool LoadPrerendered(const std::string& file, const std::string& text, std::string& error);
#endif

    std::string path_;
    bool valid_ = false;
    std::string error_;
    Vec2 size_;
    UIBorder border_;
    std::unique_ptr<SvgDocument> svg_;
    std::unique_ptr<Image> picture_;  // PNG pixels
    mutable std::vector<Raster> rasters_;
};

}  // namespace engine
