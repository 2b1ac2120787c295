// GifEncoder: writes opaque RGBA frames as one looping animated GIF. All frames share one
// palette of up to 255 colours, cut from the whole clip by median cut (index 255 is kept for
// "unchanged"): each frame after the first stores only the box of pixels that changed since
// the one before, the rest transparent, which is most of the saving on footage of a game.
//
//   GifEncoder gif;
//   for (const Image& f : frames) gif.AddFrame(f, 7);   // 7 hundredths of a second each
//   std::vector<uint8_t> file = gif.Encode();
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Image.h"

namespace engine {

class GifEncoder {
public:
    static constexpr int kMaxColours = 255;
    static constexpr int kUnchangedIndex = 255;

    // Frames must all have the first one's size; alpha is ignored. Keeps a copy.
    void AddFrame(const Image& frame, int delayCentiseconds);
    size_t frameCount() const { return frames_.size(); }
    // The whole file; empty without frames.
    std::vector<uint8_t> Encode() const;

private:
    struct Frame {
        Image image;
        int delay = 0;
    };
    std::vector<Frame> frames_;
};

}  // namespace engine
