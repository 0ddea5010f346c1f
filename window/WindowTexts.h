#pragma once
// The texts the quote window shows, built from plain values.

#include <QString>
#include <QStringView>

namespace quoteshow {

// The quote as the label shows it: every carriage return ends a line, so the
// one closing the last line adds no empty line below it. A NUL shows as
// U+FFFD: fonts draw it as they please (a box, or nothing), and no clipboard
// format carries it.
QString quoteDisplayText(const QString &quoteText);

// How this system ends the lines of text handed to other programs: CR LF on
// Windows, LF elsewhere.
QStringView platformLineEnd();

// The quote as copied: each of its lines (a blank one too) ended by
// `lineEnd`, its characters as the label shows them; nothing for a quote of
// no lines.
QString copiedQuoteText(const QString &quoteText, QStringView lineEnd = platformLineEnd());

} // namespace quoteshow
