/*
 * Decodes a quote file's bytes into a QString by encoding: decodeLine sends each line to the
 * Windows-1252 table lookup, to Qt's UTF-8 decoder, or to the UTF-16 loop that pairs surrogates.
 */
#include "quotes/TextDecoding.h"

#include <QStringDecoder>

#include <array>

namespace quoteshow {
namespace {

// 0x80..0x9F; the rest of Windows-1252 coincides with Latin-1.
constexpr std::array<char16_t, 32> kHighControlRange{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    // Each byte makes exactly one UTF-16 unit, so the string is sized to the byte count and filled
    // in place.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? kHighControlRange[byte - 0x80] : char16_t(byte);
    }
    return text;
}

QString decodeUtf8KeepingBom(QByteArrayView bytes)
{
    // Stateless makes each call stand alone, so an incomplete sequence at a line's end is not
    // carried into the next line; ConvertInitialBom keeps a leading mark as a character.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return utf8.decode(bytes);
}

QString decodeUtf16(QByteArrayView bytes, TextEncoding byteOrder)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype unitCount = bytes.size() / 2;
    const bool bigEndian = byteOrder == TextEncoding::Utf16BigEndian;
    auto unitAt = [&](qsizetype i) {
        // In big-endian order the first byte is the high one: bytes 0x00 0x41 give U+0041, and
        // little-endian gives U+4100.
        return bigEndian ? char16_t(in[2 * i] << 8 | in[2 * i + 1]) : char16_t(in[2 * i + 1] << 8 | in[2 * i]);
    };
    // One extra unit holds the replacement for an odd final byte; each pair writes two units for
    // two, so the buffer is never overrun.
    QString text(unitCount + bytes.size() % 2, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < unitCount; ++i) {
        const char16_t unit = unitAt(i);
        // A high surrogate is kept only when a low one follows it; both are copied, and the index
        // skips past the low one.
        if (QChar::isHighSurrogate(unit) && i + 1 < unitCount && QChar::isLowSurrogate(unitAt(i + 1))) {
            *out++ = unit;
            *out++ = unitAt(++i);
        } else {
            *out++ = QChar::isSurrogate(unit) ? char16_t(QChar::ReplacementCharacter) : unit;
        }
    }
    if (bytes.size() % 2 != 0)
        *out++ = QChar::ReplacementCharacter;
    return text;
}

QString decodeLine(QByteArrayView line, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return decodeUtf8KeepingBom(line);
    case TextEncoding::Windows1252:
        return decodeWindows1252(line);
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
        break;
    }
    return decodeUtf16(line, encoding);
}

} // namespace quoteshow
