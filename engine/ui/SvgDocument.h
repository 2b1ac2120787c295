// A parsed SVG file that can be rasterised at any pixel size (librsvg + cairo). Sprites keep
// one per file and rasterise it once per size bucket.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace engine {

class SvgDocument {
public:
    SvgDocument() = default;
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // Parses SVG text; on failure returns false and puts the reason in error.
    bool Parse(std::string_view text, std::string& error);
    bool IsLoaded() const { return handle_ != nullptr; }
    // Size the document declares (width/height, else its viewBox), in CSS pixels at 96 dpi.
    Vec2 size() const { return size_; }
    // Draws the whole document stretched over a width x height picture. The pixels are
    // straight (not premultiplied) RGBA; fully transparent pixels take the colour of an
    // opaque neighbour so that filtering at the edges does not darken them.
    bool Rasterize(int width, int height, Image& out, std::string& error) const;

private:
    void* handle_ = nullptr;  // RsvgHandle
    Vec2 size_;
};

}  // namespace engine
