/*
 * Turns the stored frames into GIF bytes in one pass per Encode call. Colours sampled across the
 * clip go through CutPalette, and NearestTable turns the resulting palette into a lookup, so that
 * mapping a pixel costs one table read. Encode then compares each frame's indices with those of
 * the frame before, takes the box around the differences and hands it to CompressIndices, whose
 * codes BitWriter packs into length-prefixed blocks. The order matters: the palette must be final
 * before any frame is mapped.
 */
#include "engine/video/GifEncoder.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace engine {
namespace {

constexpr int kMinCodeSize = 8;
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kMaxCode = 4095;
constexpr int kSampleTarget = 1 << 18;  // pixels looked at to cut the palette
constexpr int kLookupBits = 5;          // nearest-colour table per channel

struct Rgb {
    uint8_t c[3];
};

// Median cut: split the box with the widest channel at its median until there are enough.
std::vector<Rgb> CutPalette(std::vector<Rgb> samples, int colours) {
    struct Box {
        size_t begin, end;
    };
    // Each box is a half-open range of `samples`. Splitting reorders samples inside one box only,
    // so the other ranges stay valid.
    std::vector<Box> boxes{{0, samples.size()}};
    // Returns the largest spread among the three channels and stores which channel has it; on a
    // tie the earlier channel wins.
    auto range = [&](const Box& b, int& channel) {
        int best = -1;
        for (int ch = 0; ch < 3; ++ch) {
            uint8_t lo = 255, hi = 0;
            for (size_t i = b.begin; i < b.end; ++i) {
                lo = std::min(lo, samples[i].c[ch]);
                hi = std::max(hi, samples[i].c[ch]);
            }
            if (hi - lo > best) {
                best = hi - lo;
                channel = ch;
            }
        }
        return best;
    };
    while (int(boxes.size()) < colours) {
        int widest = -1, widestRange = 0, channel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int ch = 0;
            int r = boxes[i].end - boxes[i].begin > 1 ? range(boxes[i], ch) : 0;
            if (r > widestRange) {
                widestRange = r;
                widest = int(i);
                channel = ch;
            }
        }
        if (widest < 0) break;  // every box holds one colour
        Box b = boxes[size_t(widest)];
        // The chosen box holds at least two samples, so neither half is empty: 0 to 10 splits into
        // 0 to 5 and 5 to 10.
        size_t mid = b.begin + (b.end - b.begin) / 2;
        // A full sort is not needed, just the lower values before the middle and the higher ones
        // after it.
        std::nth_element(samples.begin() + long(b.begin), samples.begin() + long(mid), samples.begin() + long(b.end),
                         [channel](const Rgb& x, const Rgb& y) { return x.c[channel] < y.c[channel]; });
        boxes[size_t(widest)] = {b.begin, mid};
        boxes.push_back({mid, b.end});
    }
    std::vector<Rgb> palette;
    for (const Box& b : boxes) {
        uint64_t sum[3] = {0, 0, 0};
        for (size_t i = b.begin; i < b.end; ++i)
            for (int ch = 0; ch < 3; ++ch) sum[ch] += samples[i].c[ch];
        // Guards the division when there were no samples and the single box is empty.
        size_t n = std::max<size_t>(1, b.end - b.begin);
        palette.push_back({{uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n)}});
    }
    return palette;
}

// Nearest palette entry for every colour quantised to kLookupBits per channel.
std::vector<uint8_t> NearestTable(const std::vector<Rgb>& palette) {
    constexpr int side = 1 << kLookupBits;
    std::vector<uint8_t> table(size_t(side * side * side));
    for (int r = 0; r < side; ++r)
        for (int g = 0; g < side; ++g)
            for (int b = 0; b < side; ++b) {
                // The middle of the cell: channel values 0 to 7 share cell 0 and are judged as 4,
                // and 248 to 255 share cell 31 and are judged as 252.
                int q[3] = {(r << 3) | 4, (g << 3) | 4, (b << 3) | 4};
                int best = 0, bestDist = 1 << 30;
                for (size_t i = 0; i < palette.size(); ++i) {
                    int d = 0;
                    for (int ch = 0; ch < 3; ++ch) {
                        int e = q[ch] - palette[i].c[ch];
                        d += e * e;
                    }
                    // On equal distance the lower index stays. Encode passes at most 255 colours,
                    // so the result fits a byte and never reaches kUnchangedIndex.
                    if (d < bestDist) {
                        bestDist = d;
                        best = int(i);
                    }
                }
                table[size_t((r * side + g) * side + b)] = uint8_t(best);
            }
    return table;
}

// Packs codes of varying width, lowest bit first, into blocks of at most 255 bytes, each led by
// its length. Finish must be called once at the end, or the last bits and the partly filled block
// would be lost.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Write(int code, int bits) {
        // Fewer than 8 bits are left over from earlier writes. The clear code 256 at 9 bits emits
        // a zero byte and leaves one set bit waiting.
        acc_ |= uint32_t(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            Byte(uint8_t(acc_ & 0xFF));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    void Finish() {
        if (count_ > 0) Byte(uint8_t(acc_ & 0xFF));
        acc_ = 0;
        count_ = 0;
        Flush();
        out_.push_back(0);  // block terminator
    }

private:
    void Byte(uint8_t b) {
        block_[blockSize_++] = b;
        if (blockSize_ == 255) Flush();
    }
    void Flush() {
        if (blockSize_ == 0) return;
        out_.push_back(uint8_t(blockSize_));
        out_.insert(out_.end(), block_.begin(), block_.begin() + blockSize_);
        blockSize_ = 0;
    }
    std::vector<uint8_t>& out_;
    uint32_t acc_ = 0;
    int count_ = 0;
    std::array<uint8_t, 255> block_{};
    int blockSize_ = 0;
};

// GIF's LZW over 8-bit indices. The code width grows when the code just assigned needs one
// more bit; the end code is written at the width the reader will have reached.
void CompressIndices(const std::vector<uint8_t>& indices, std::vector<uint8_t>& out) {
    out.push_back(uint8_t(kMinCodeSize));
    BitWriter bits(out);
    // A tree of known strings: the slot for (code, next index) holds the code of the longer
    // string, or -1 when it has none yet.
    std::vector<int16_t> next(size_t(kMaxCode + 1) * 256, -1);
    int codeSize = kMinCodeSize + 1;
    // The last code handed out; the first real entry after a clear is therefore 258.
    int lastCode = kEndCode;
    bits.Write(kClearCode, codeSize);
    int prefix = indices.empty() ? -1 : indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        uint8_t k = indices[i];
        int16_t& child = next[size_t(prefix) * 256 + k];
        // While the string grows into one already known nothing is written. Indices 5 5 5 write 5,
        // record 258 for "5 5", then write 258 at the end.
        if (child >= 0) {
            prefix = child;
            continue;
        }
        bits.Write(prefix, codeSize);
        child = int16_t(++lastCode);
        // The reader's next free code equals `lastCode` at this point, so both sides widen after
        // the same code: 512 brings 10 bits.
        if (lastCode >= (1 << codeSize) && codeSize < 12) ++codeSize;
        // The table is full. The clear code still goes out at the old width, since the reader
        // resets its own width only after reading it.
        if (lastCode == kMaxCode) {
            bits.Write(kClearCode, codeSize);
            std::fill(next.begin(), next.end(), int16_t(-1));
            codeSize = kMinCodeSize + 1;
            lastCode = kEndCode;
        }
        prefix = k;
    }
    if (prefix >= 0) bits.Write(prefix, codeSize);
    // The reader adds the entry for the last code after reading it, one step behind.
    if (prefix >= 0 && lastCode + 1 == (1 << codeSize) && codeSize < 12 && lastCode != kEndCode) ++codeSize;
    bits.Write(kEndCode, codeSize);
    bits.Finish();
}

void Put16(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

}  // namespace

void GifEncoder::AddFrame(const Image& frame, int delayCentiseconds) {
    assert(frames_.empty() || (frame.width == frames_[0].image.width && frame.height == frames_[0].image.height));
    // A delay below 1 is raised to 1.
    frames_.push_back({frame, std::max(1, delayCentiseconds)});
}

std::vector<uint8_t> GifEncoder::Encode() const {
    std::vector<uint8_t> out;
    if (frames_.empty()) return out;
    const int w = frames_[0].image.width, h = frames_[0].image.height;
    const size_t pixels = size_t(w) * size_t(h);

    std::vector<Rgb> samples;
    size_t total = pixels * frames_.size();
    // Treats the clip as one long run of pixels. Ten frames of 640x360 are 2,304,000 pixels,
    // giving a stride of 8 and 288,000 samples.
    size_t stride = std::max<size_t>(1, total / kSampleTarget);
    for (size_t i = 0; i < total; i += stride) {
        const uint8_t* p = &frames_[i / pixels].image.rgba[(i % pixels) * 4];
        samples.push_back({{p[0], p[1], p[2]}});
    }
    std::vector<Rgb> palette = CutPalette(std::move(samples), kMaxColours);
    std::vector<uint8_t> nearest = NearestTable(palette);

    const char* header = "GIF89a";
    out.insert(out.end(), header, header + 6);
    Put16(out, w);
    Put16(out, h);
    out.push_back(0xF7);  // a global table of 256 entries, 8 bits per channel
    out.push_back(0);     // background
    out.push_back(0);     // square pixels
    // The header promises 256 entries, so the table is padded with black, including the slot kept
    // for unchanged pixels.
    for (int i = 0; i < 256; ++i) {
        Rgb c = i < int(palette.size()) ? palette[size_t(i)] : Rgb{{0, 0, 0}};
        out.insert(out.end(), c.c, c.c + 3);
    }
    // Asks players to loop; the repeat count of 0 means without end.
    const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01, 0, 0, 0};
    out.insert(out.end(), loop, loop + sizeof loop);

    // `shown` holds the indices on screen after the previous frame. Comparing indices instead of
    // colours means a change too small to alter the palette entry costs nothing.
    std::vector<uint8_t> shown(pixels), current(pixels), box;
    for (size_t f = 0; f < frames_.size(); ++f) {
        const Image& img = frames_[f].image;
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t* p = &img.rgba[i * 4];
            constexpr int side = 1 << kLookupBits;
            current[i] = nearest[size_t(((p[0] >> 3) * side + (p[1] >> 3)) * side + (p[2] >> 3))];
        }
        int x0 = 0, y0 = 0, x1 = w - 1, y1 = h - 1;
        if (f > 0) {
            // Starts as an inside-out box, so the first differing pixel sets all four sides, and
            // x1 still at -1 means none was found.
            x0 = w, y0 = h, x1 = -1, y1 = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    size_t i = size_t(y) * size_t(w) + size_t(x);
                    if (current[i] == shown[i]) continue;
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            // The frame is still written, because its delay has to count.
            if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing moved: one unchanged pixel
        }
        box.clear();
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                size_t i = size_t(y) * size_t(w) + size_t(x);
                bool same = f > 0 && current[i] == shown[i];
                box.push_back(same ? uint8_t(kUnchangedIndex) : current[i]);
                shown[i] = current[i];
            }
        // Disposal 1 leaves the picture in place, which the comparison with `shown` relies on; the
        // low bit turns the transparent index on.
        const uint8_t control[] = {0x21, 0xF9, 0x04, uint8_t((1 << 2) | 1), uint8_t(frames_[f].delay & 0xFF),
                                   uint8_t(frames_[f].delay >> 8), uint8_t(kUnchangedIndex), 0};
        out.insert(out.end(), control, control + sizeof control);
        out.push_back(0x2C);
        Put16(out, x0);
        Put16(out, y0);
        // Both corners belong to the box, hence the + 1: x0 = x1 = 3 is one pixel wide.
        Put16(out, x1 - x0 + 1);
        Put16(out, y1 - y0 + 1);
        // No palette of its own and no interlacing.
        out.push_back(0);
        CompressIndices(box, out);
    }
    out.push_back(0x3B);
    return out;
}

}  // namespace engine
