#pragma once
// Where a quote file's line ends are, 64 bytes at a time: a file of many
// short lines is split by looking at its bytes 16 at once, not one by one.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quoteshow {

inline constexpr int kLineEndBlockBytes = 64;

// Bit i is set when block[i] is one of the bytes 0x08-0x0F, among them CR and
// LF: one comparison a byte finds all eight, and the caller passes over the
// others (tab, backspace, ...). Reads exactly 64 bytes.
inline std::uint64_t lineEndCandidateBits(const char *block)
{
    std::uint64_t bits = 0;
#if defined(__SSE2__)
    const __m128i lowBits = _mm_set1_epi8(0x07);
    const __m128i candidate = _mm_set1_epi8(0x0F);
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + 16 * part));
        const __m128i hits = _mm_cmpeq_epi8(_mm_or_si128(bytes, lowBits), candidate);
        bits |= std::uint64_t(std::uint32_t(_mm_movemask_epi8(hits))) << (16 * part);
    }
#else
    for (int i = 0; i < kLineEndBlockBytes; ++i)
        bits |= std::uint64_t((block[i] | 0x07) == 0x0F) << i;
#endif
    return bits;
}

} // namespace quoteshow
