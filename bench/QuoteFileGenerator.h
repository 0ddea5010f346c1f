#pragma once
// The quote files the benchmarks read, written on the fly so that no large
// file lives in the repository.

#include <QByteArray>
#include <QString>

namespace quoteshow::bench {

// The most lines a file may have and still be shown.
inline constexpr int kLargestShownLineCount = 32766;
inline constexpr qsizetype kLongLineBytes = qsizetype(16) * 1024 * 1024;

// 32,766 CRLF lines of about 80 characters; every fifth line is "***".
QByteArray LargestShownFile();

// One line of 16 MiB, no line terminator and no separator.
QByteArray OneLongLineFile();

// Hostile files for the start-up and memory bounds: each a single line of
// text with no line end and no separator, under the 64 MiB the reader
// accepts:
// one word of 20 MiB without a blank,
QByteArray LongWordFile();
// one line of 63.9 MiB of words,
QByteArray LongLineOfWordsFile();
// one letter carrying 100,000 combining acute accents (UTF-8),
QByteArray CombiningMarksFile();
// and 1 MiB of NUL bytes.
QByteArray NulBytesFile();

// Writes `bytes` to `path`; false when that fails.
bool WriteFile(const QString &path, const QByteArray &bytes);

} // namespace quoteshow::bench
