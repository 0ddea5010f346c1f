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
QByteArray largestShownFile();

// 29,360 CRLF lines of 2,000 characters of words (56 MiB); every fifth line
// starts with "***": a large file whose quotes all show.
QByteArray wideLinesFile();

// One line of 16 MiB, no line terminator and no separator.
QByteArray oneLongLineFile();

// Hostile files for the start-up and memory bounds: each a single line of
// text with no line end and no separator, under the 64 MiB the reader
// accepts:
// one word of 20 MiB without a blank,
QByteArray longWordFile();
// one line of 63.9 MiB of words,
QByteArray longLineOfWordsFile();
// one letter carrying 100,000 combining acute accents (UTF-8),
QByteArray combiningMarksFile();
// and 1 MiB of NUL bytes.
QByteArray nulBytesFile();

// Files of characters that take no width or pile up on one letter, each one
// line with no line end and no separator, all under the reader's 64 MiB:
// 21.8 million zero-width spaces (U+200B),
QByteArray zeroWidthSpacesFile();
// 21.8 million zero-width joiners (U+200D),
QByteArray zeroWidthJoinersFile();
// "a" carrying 33.5 million combining acute accents (U+0301),
QByteArray letterWithMarksFile();
// "a" carrying 4.2 million of them (8 MiB),
QByteArray letterWithFewerMarksFile();
// "x" and 159 zero-width spaces, repeated to 58 MiB,
QByteArray sparseLettersFile();
// and 64 MiB of blanks, the most the reader takes.
QByteArray blanksFile();

// The costliest quotes within the quote band's bounds in characters (a quote
// of 512 Ki UTF-16 units, a line of 8,192, a drawn character of 32), one
// line each: "x" and 105 zero-width spaces repeated (lines of some 8,000),
QByteArray longZeroWidthLinesFile();
// "a" with 31 combining acute accents repeated,
QByteArray mostMarkedLettersFile();
// the longest quote of ordinary text: 6,472 lines of 80 characters,
// 524,232 UTF-16 units with their line ends, some 123,000 pixels tall,
QByteArray tallOrdinaryQuoteFile();
// and one in a script the band's face lacks: 6,700 CRLF lines of 77
// hiragana and kanji (UTF-8), 522,600 UTF-16 units with their line ends.
QByteArray tallJapaneseQuoteFile();

// Writes `bytes` to `path`; false when that fails.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace quoteshow::bench
