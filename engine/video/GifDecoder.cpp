/*
 * Unpacks GIF pictures in two stages that share the file bytes and a frame list. Open notes the
 * size, the global palette and, for each frame, the offset of its descriptor and the control
 * values that came before it. Decode then steps forward through DecodeNext, because a frame may
 * cover just part of the canvas and build on what earlier ones left there. ReadIndices expands a
 * frame's LZW codes into palette indices, which DecodeNext turns into colours. Open has to succeed
 * before frames can be decoded.
 */
#include "engine/video/GifDecoder.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxCodes = 4096;

int Read16(std::span<const uint8_t> b, size_t at) { return int(b[at]) | (int(b[at + 1]) << 8); }

// Steps over a chain of data sub-blocks; false when the file ends inside it.
bool SkipSubBlocks(std::span<const uint8_t> b, size_t& at) {
    // A length byte may carry `at` past the end of the data; the loop test then ends the walk and
    // the caller gets false.
    while (at < b.size()) {
        uint8_t n = b[at++];
        if (n == 0) return true;
        at += n;
    }
    return false;
}

}  // namespace

bool GifDecoder::Open(std::span<const uint8_t> bytes, std::string& error) {
    bytes_ = bytes;
    frames_.clear();
    decoded_ = -1;
    canvas_ = nullptr;
    const auto& b = bytes;
    if (b.size() < 13 || (std::memcmp(b.data(), "GIF87a", 6) != 0 && std::memcmp(b.data(), "GIF89a", 6) != 0)) {
        error = "not a GIF file";
        return false;
    }
    width_ = Read16(b, 6);
    height_ = Read16(b, 8);
    if (width_ < 1 || height_ < 1 || width_ > kMaxSide || height_ > kMaxSide) {
        error = "picture size " + std::to_string(width_) + "x" + std::to_string(height_) + " out of range";
        return false;
    }
    uint8_t packed = b[10];
    background_ = b[11];
    size_t at = 13;
    globalPalette_ = 0;
    globalPaletteSize_ = 0;
    if (packed & 0x80) {
        // The low three bits give the size: 7 means 2 << 7 = 256 colours of 3 bytes each. Offset 0
        // can stand for "no palette" because a real one starts at 13.
        globalPaletteSize_ = 2 << (packed & 7);
        globalPalette_ = at;
        at += size_t(globalPaletteSize_) * 3;
    }
    // Control values arrive in an extension ahead of their picture, so they wait here until a
    // descriptor is found. They are reset after it, which keeps one frame's delay or transparency
    // from leaking into the next.
    FrameInfo pending;
    while (true) {
        if (at >= b.size()) {
            error = "the file ends before its trailer";
            return false;
        }
        uint8_t kind = b[at++];
        if (kind == 0x3B) break;
        if (kind == 0x21) {
            if (at + 1 >= b.size()) break;
            uint8_t label = b[at++];
            if (label == 0xF9 && at + 5 < b.size() && b[at] == 4) {
                pending.disposal = (b[at + 1] >> 2) & 7;
                pending.delayCentiseconds = Read16(b, at + 2);
                pending.transparentIndex = (b[at + 1] & 1) ? b[at + 4] : -1;
            }
            if (!SkipSubBlocks(b, at)) {
                error = "the file ends inside an extension";
                return false;
            }
            continue;
        }
        if (kind != 0x2C) {
            error = "unknown block 0x" + std::to_string(int(kind));
            return false;
        }
        if (at + 9 > b.size()) {
            error = "the file ends inside a frame";
            return false;
        }
        pending.imageOffset = at - 1;
        uint8_t imagePacked = b[at + 8];
        at += 9;
        if (imagePacked & 0x80) at += size_t(2 << (imagePacked & 7)) * 3;
        at += 1;  // minimum code size
        if (!SkipSubBlocks(b, at)) {
            error = "the file ends inside frame " + std::to_string(frames_.size());
            return false;
        }
        frames_.push_back(pending);
        pending = FrameInfo{};
    }
    if (frames_.empty()) {
        error = "no frames";
        return false;
    }
    return true;
}

bool GifDecoder::Decode(int index, Image& canvas) {
    if (index < 0 || index >= int(frames_.size())) return false;
    // Work continues only when this same canvas holds an earlier or equal frame. With frame 5 on
    // it, asking for 7 decodes 6 and 7, asking for 5 does nothing, and asking for 3 starts again
    // from 0.
    if (&canvas != canvas_ || canvas.width != width_ || canvas.height != height_ || index < decoded_) decoded_ = -1;
    canvas_ = &canvas;
    while (decoded_ < index)
        if (!DecodeNext(canvas)) return false;
    return true;
}

bool GifDecoder::DecodeNext(Image& canvas) {
    const auto& b = bytes_;
    if (decoded_ < 0) {
        canvas.width = width_;
        canvas.height = height_;
        canvas.rgba.assign(size_t(width_) * size_t(height_) * 4, 0);
    } else {
        // The frame shown last leaves as it asked.
        const FrameInfo& last = frames_[size_t(decoded_)];
        size_t at = last.imageOffset + 1;
        int x0 = Read16(b, at), y0 = Read16(b, at + 2), w = Read16(b, at + 4), h = Read16(b, at + 6);
        // Disposal 2 empties the old frame's box to transparent, 3 puts the saved pixels back, and
        // other values leave the canvas alone. The box is cut to the canvas because a frame may
        // reach past it.
        if (last.disposal == 2) {
            for (int y = y0; y < std::min(y0 + h, height_); ++y)
                for (int x = x0; x < std::min(x0 + w, width_); ++x) std::memset(canvas.Pixel(x, y), 0, 4);
        } else if (last.disposal == 3 && saved_.size() == canvas.rgba.size()) {
            canvas.rgba = saved_;
        }
    }
    const int next = decoded_ + 1;
    const FrameInfo& f = frames_[size_t(next)];
    // Taken after the previous frame's disposal and before this frame draws, so restoring brings
    // back exactly what lay beneath this frame.
    if (f.disposal == 3) saved_ = canvas.rgba;
    size_t at = f.imageOffset + 1;
    int x0 = Read16(b, at), y0 = Read16(b, at + 2), w = Read16(b, at + 4), h = Read16(b, at + 6);
    uint8_t packed = b[at + 8];
    at += 9;
    size_t palette = globalPalette_;
    int paletteSize = globalPaletteSize_;
    if (packed & 0x80) {
        paletteSize = 2 << (packed & 7);
        palette = at;
        at += size_t(paletteSize) * 3;
    }
    if (!ReadIndices(at, w * h)) return false;
    const bool interlaced = (packed & 0x40) != 0;
    // Maps the order in which rows are stored to their place in the picture. For 8 interlaced rows
    // it becomes 0, 4, 2, 6, 1, 3, 5, 7.
    std::vector<int> rows(size_t(std::max(h, 0)));
    if (interlaced) {
        int r = 0;
        for (int pass = 0; pass < 4; ++pass) {
            static constexpr int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int y = start[pass]; y < h; y += step[pass]) rows[size_t(r++)] = y;
        }
    } else {
        for (int y = 0; y < h; ++y) rows[size_t(y)] = y;
    }
    for (int r = 0; r < h; ++r) {
        int y = y0 + rows[size_t(r)];
        // Not a break: in an interlaced frame a later stored row can lie higher up and still be on
        // the canvas.
        if (y >= height_) continue;
        for (int x = 0; x < w; ++x) {
            if (x0 + x >= width_) break;
            int i = indices_[size_t(r) * size_t(w) + size_t(x)];
            // Skipped pixels keep what the canvas already shows, which is how a frame changes only
            // part of the picture.
            if (i == f.transparentIndex || i >= paletteSize || palette == 0) continue;
            uint8_t* px = canvas.Pixel(x0 + x, y);
            const uint8_t* c = &b[palette + size_t(i) * 3];
            px[0] = c[0], px[1] = c[1], px[2] = c[2], px[3] = 255;
        }
    }
    decoded_ = next;
    ++canvas.version;
    return true;
}

// LZW codes to `count` palette indices; a short stream leaves the rest at index 0.
bool GifDecoder::ReadIndices(size_t& at, int count) {
    const auto& b = bytes_;
    indices_.assign(size_t(std::max(count, 0)), 0);
    if (at >= b.size()) return false;
    const int minCodeSize = b[at++];
    if (minCodeSize < 2 || minCodeSize > 11) return false;
    const int clear = 1 << minCodeSize, end = clear + 1;
    struct Entry {
        int16_t prefix;
        uint8_t first, suffix;
        uint16_t length;
    };
    // Kept between calls to avoid allocating per frame. Old entries do no harm, since a code above
    // `avail` is rejected before the table is read.
    static thread_local std::vector<Entry> table(kMaxCodes);
    static thread_local std::vector<uint8_t> stack(kMaxCodes);
    for (int i = 0; i < clear; ++i) table[size_t(i)] = {-1, uint8_t(i), uint8_t(i), 1};
    int codeSize = minCodeSize + 1, mask = (1 << codeSize) - 1, avail = clear + 2, prev = -1;
    uint32_t acc = 0;
    int bits = 0;
    size_t out = 0;
    size_t blockLeft = 0;
    bool done = false;
    while (!done) {
        while (bits < codeSize) {
            if (blockLeft == 0) {
                // An empty block or the end of the file stops decoding without an error, while a
                // file that ends inside a block fails below.
                if (at >= b.size() || b[at] == 0) {
                    done = true;
                    break;
                }
                blockLeft = b[at++];
            }
            if (at >= b.size()) return false;
            // Codes are packed from the lowest bit up. At most 11 bits are waiting here, so the
            // 32-bit store cannot overflow.
            acc |= uint32_t(b[at++]) << bits;
            bits += 8;
            --blockLeft;
        }
        if (done) break;
        int code = int(acc & uint32_t(mask));
        acc >>= codeSize;
        bits -= codeSize;
        if (code == clear) {
            codeSize = minCodeSize + 1, mask = (1 << codeSize) - 1, avail = clear + 2, prev = -1;
            continue;
        }
        if (code == end) break;
        // A code may name the entry about to be made, but not right after a clear, when there is
        // no previous string to build it from.
        if (code > avail || (code == avail && prev < 0)) return false;
        if (prev >= 0 && avail < kMaxCodes) {
            // The new entry is the previous string plus the first index of the current one. When
            // the code is that very entry, its first index equals the previous string's: with a
            // clear code of 4, codes 1 then 6 give 1, then 1 1.
            int firstOfNew = code == avail ? table[size_t(prev)].first : table[size_t(code)].first;
            table[size_t(avail)] = {int16_t(prev), table[size_t(prev)].first, uint8_t(firstOfNew),
                                    uint16_t(table[size_t(prev)].length + 1)};
            ++avail;
            // The width grows once the next free code no longer fits: at 512, 9 bits become 10. It
            // stays at 12 when the table is full, and no entries are added until a clear.
            if ((avail & mask) == 0 && avail < kMaxCodes) {
                ++codeSize;
                mask = (1 << codeSize) - 1;
            }
        }
        int len = table[size_t(code)].length, c = code;
        // Prefix links run from the last index to the first, so the string is filled in from its
        // end.
        for (int k = len - 1; k >= 0; --k) {
            stack[size_t(k)] = table[size_t(c)].suffix;
            c = table[size_t(c)].prefix;
        }
        for (int k = 0; k < len && out < indices_.size(); ++k) indices_[out++] = stack[size_t(k)];
        prev = code;
    }
    // Past the end code: step over what is left of the data.
    while (at < b.size() && blockLeft > 0) ++at, --blockLeft;
    while (at < b.size() && b[at] != 0) at += size_t(b[at]) + 1;
    if (at < b.size()) ++at;
    return true;
}

}  // namespace engine
