#pragma once
// The quote's lines as the band shows them and as they are copied.

#include <QString>
#include <QStringList>

namespace quoteshow {

// A line of the quote as the band shows it: a NUL shows as U+FFFD, since
// fonts draw it as they please (a box, or nothing) and no clipboard format
// carries it.
QString shownQuoteLine(const QString &line);

// The quote as copied: each of its lines (a blank one too) as the band shows
// it and ended by a line feed; nothing for a quote of no lines. Qt's Windows
// clipboard ends each line with CR LF as it hands the text over.
QString copiedQuoteText(const QStringList &lines);

} // namespace quoteshow
