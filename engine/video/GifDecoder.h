// GifDecoder: reads an animated GIF one frame at a time. Open() only walks the file's blocks
// (sizes, delays, where each frame's data lies), so knowing a clip's length costs no pixel
// work; Decode() builds frames in order on one canvas, going back to the first frame only
// when asked for an earlier one. What it keeps is the file (not owned) and one canvas.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace engine {

class GifDecoder {
public:
    struct FrameInfo {
        size_t imageOffset = 0;  // of the image descriptor
        int delayCentiseconds = 0;
        int disposal = 0;
        int transparentIndex = -1;
    };

    // Walks the file; false with `error` when it is not a GIF this can play. The bytes must
    // outlive the decoder.
    bool Open(std::span<const uint8_t> bytes, std::string& error);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<FrameInfo>& frames() const { return frames_; }

    // Puts frame `index` on `canvas` (sized to the GIF when needed, straight RGBA, version
    // bumped); false when the frame's data is broken (the canvas then keeps what was drawn).
    bool Decode(int index, Image& canvas);
    // The frame the canvas holds (-1 before the first Decode or after a change of canvas).
    int decodedFrame() const { return decoded_; }

private:
    bool DecodeNext(Image& canvas);
    bool ReadIndices(size_t& at, int count);

    std::span<const uint8_t> bytes_;
    int width_ = 0, height_ = 0;
    size_t globalPalette_ = 0;  // offset, 0 when absent
    int globalPaletteSize_ = 0;
    int background_ = 0;
    std::vector<FrameInfo> frames_;

    int decoded_ = -1;
    const Image* canvas_ = nullptr;
    std::vector<uint8_t> indices_;  // one frame's pixels before colouring
    std::vector<uint8_t> saved_;    // the canvas under a frame that restores it afterwards
};

}  // namespace engine
