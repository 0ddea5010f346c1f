#pragma once
// Where a quote file's next line end may be, found in plain arithmetic on
// 64-bit words, the same on every processor: a file of many short lines is
// split without looking at its bytes one by one.

#include <QtGlobal>

#include <bit>
#include <cstdint>

namespace quoteshow {

namespace lineendbits {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;

// Eight bytes as one word, the first the lowest on any processor: compilers
// read this as one load where that is the processor's own order.
inline std::uint64_t wordAt(const unsigned char *bytes)
{
    return std::uint64_t(bytes[0]) | std::uint64_t(bytes[1]) << 8 | std::uint64_t(bytes[2]) << 16
           | std::uint64_t(bytes[3]) << 24 | std::uint64_t(bytes[4]) << 32 | std::uint64_t(bytes[5]) << 40
           | std::uint64_t(bytes[6]) << 48 | std::uint64_t(bytes[7]) << 56;
}

// A byte below 0x10 borrows into its top bit. So does a byte of 0x90 or
// more, and one of 0x10 after a borrowing byte: a quick test that words of
// ASCII text pass, whose answer is then checked exactly.
inline std::uint64_t mayHoldControlByte(std::uint64_t word)
{
    return word - 0x10 * kEachByte;
}

// Bit 8i + 7 set where byte i of `word` is below 0x10, and where it is 0x10
// just after such a byte: bytes whose top bit was set are left out.
inline std::uint64_t controlByteBits(std::uint64_t word)
{
    return (word - 0x10 * kEachByte) & ~word & (0x80 * kEachByte);
}

} // namespace lineendbits

inline constexpr int kControlByteBlockWords = 4;
inline constexpr qsizetype kControlByteBlock = 8 * kControlByteBlockWords;

// Where the first byte below 0x10 (among them CR and LF) is in `bytes`
// from `at` on, or `size` when there is none. `lastBlockStart` is
// size - kControlByteBlock, the last place a whole block starts; the bytes
// after it are looked at one by one.
inline qsizetype nextControlByte(const unsigned char *bytes, qsizetype at, qsizetype size, qsizetype lastBlockStart)
{
    using namespace lineendbits;
    for (; at <= lastBlockStart; at += kControlByteBlock) {
        std::uint64_t words[kControlByteBlockWords];
        std::uint64_t any = 0;
        for (int i = 0; i < kControlByteBlockWords; ++i) {
            words[i] = wordAt(bytes + at + 8 * i);
            any |= mayHoldControlByte(words[i]);
        }
        if ((any & (0x80 * kEachByte)) == 0)
            continue;
        for (int i = 0; i < kControlByteBlockWords; ++i) {
            if ((mayHoldControlByte(words[i]) & (0x80 * kEachByte)) == 0)
                continue;
            if (const std::uint64_t bits = controlByteBits(words[i]))
                return at + 8 * i + std::countr_zero(bits) / 8;
        }
    }
    for (; at < size; ++at) {
        if (bytes[at] < 0x10)
            return at;
    }
    return size;
}

} // namespace quoteshow
