// UTF-8 decoding for UI text, one code point at a time. Bad input never stops it: a byte
// that does not begin a complete sequence becomes U+FFFD by itself, and a complete sequence
// that is overlong, a surrogate or beyond U+10FFFF becomes one U+FFFD.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at text[i] and advances i past it (by at least one byte).
constexpr uint32_t DecodeUtf8(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>(text[k])); };
    uint32_t b0 = byte(i);
    // 0xC0, 0xC1 and 0xF5.. can only start overlong or out-of-range sequences.
    int extra = b0 < 0x80 ? 0 : b0 < 0xC2 ? -1 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : b0 <= 0xF4 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return kReplacementCharacter;
    }
    if (extra == 0) {
        ++i;
        return b0;
    }
    if (i + size_t(extra) >= text.size()) {  // truncated sequence
        ++i;
        return kReplacementCharacter;
    }
    constexpr uint32_t kLeadMask[4] = {0x7F, 0x1F, 0x0F, 0x07};
    uint32_t cp = b0 & kLeadMask[extra];
    for (int k = 1; k <= extra; ++k) {
        uint32_t b = byte(i + size_t(k));
        if ((b >> 6) != 0x2) {
            ++i;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    constexpr uint32_t kMinForLength[4] = {0, 0x80, 0x800, 0x10000};
    i += size_t(extra) + 1;
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementCharacter;
    return cp;
}

}  // namespace engine
