#pragma once
// Turns a quote file's text into wide characters. A file that starts with the
// UTF-16 byte-order mark is UTF-16 of that byte order. Any other file is
// 8-bit text, decided line by line, since files grow by lines pasted from
// many sources: a line is UTF-8 when its bytes are valid UTF-8 (the encoding
// of current Linux locales), otherwise Windows-1252, the code page of quote
// files written on older Windows systems. A file's leading byte-order mark
// is never text; one further on is a character like any other.

#include <QByteArrayView>
#include <QString>

namespace quoteshow {

enum class TextEncoding { Utf8, Windows1252, Utf16LittleEndian, Utf16BigEndian };

// UTF-8, with a leading byte-order mark kept as a character; a byte that is
// not part of a valid sequence becomes one U+FFFD.
QString decodeUtf8KeepingBom(QByteArrayView bytes);

// Every byte as Windows-1252; the five bytes that code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the code points of the same number.
// Our own: Qt Core decodes Windows-1252 only through ICU, which a Qt may lack.
QString decodeWindows1252(QByteArrayView bytes);

// UTF-16 of either byte order. A surrogate that is not half of a pair, and an
// odd byte at the end, each become one U+FFFD. Our own: Qt's UTF-16 decoder
// hands an unpaired surrogate on as it is.
QString decodeUtf16(QByteArrayView bytes, TextEncoding byteOrder);

// A line of a file in `encoding`, decoded by one of the functions above.
QString decodeLine(QByteArrayView line, TextEncoding encoding);

} // namespace quoteshow
