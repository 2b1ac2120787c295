// A CPU-side RGBA8 picture: rasterised sprites, the glyph atlas, video frames, screenshots.
// `version` changes whenever the pixels do, so the renderer knows when to upload again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // row-major, top row first, 4 bytes per pixel
    uint32_t version = 0;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    uint8_t* Pixel(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    void Fill(const Color& c) {
        uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        for (size_t i = 0; i < rgba.size(); i += 4)
            for (int k = 0; k < 4; ++k) rgba[i + size_t(k)] = px[k];
        ++version;
    }
    static uint8_t ToByte(float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); }
};

}  // namespace engine
