/*
 * Turns each NUL into U+FFFD for display, and joins the shown lines, each ended by a line feed,
 * for copying.
 */
#include "text/QuoteText.h"

namespace quoteshow {

QString shownQuoteLine(const QString &line)
{
    if (!line.contains(QChar(QChar::Null)))
        return line;
    QString shown = line;
    shown.replace(QChar(QChar::Null), QChar(QChar::ReplacementCharacter));
    return shown;
}

QString copiedQuoteText(const QStringList &lines)
{
    QString copied;
    for (const QString &line : lines)
        copied += shownQuoteLine(line) + u'\n';
    return copied;
}

} // namespace quoteshow
