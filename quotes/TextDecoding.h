#pragma once
// Turns a quote file's 8-bit text into wide characters: UTF-8 when the whole
// file is valid UTF-8 (the encoding of current Linux locales), otherwise
// Windows-1252, the code page of quote files written on older Windows
// systems. A byte-order mark is kept as a character: it belongs to the first
// line like any other bytes.

#include <QByteArrayView>
#include <QString>

namespace quoteshow {

// UTF-8, with a leading byte-order mark kept as a character; a byte that is
// not part of a valid sequence becomes one U+FFFD.
QString decodeUtf8KeepingBom(QByteArrayView bytes);

// A line of a file read as UTF-8 (`utf8`) or as Windows-1252, decoded as
// one of the two functions below does.
QString decodeLine(QByteArrayView line, bool utf8);

// Every byte as Windows-1252; the five bytes that code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the code points of the same number.
QString decodeWindows1252(QByteArrayView bytes);

} // namespace quoteshow
