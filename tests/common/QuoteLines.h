#pragma once
// A quote's lines written as one text, each line ended by a carriage return
// (a last line may lack it), for rows that read better so.

#include <QString>
#include <QStringList>

namespace quoteshow::testing {

inline QStringList quoteLines(const QString &quoteText)
{
    if (quoteText.isEmpty())
        return {};
    QStringList lines = quoteText.split(u'\r');
    if (quoteText.endsWith(u'\r'))
        lines.removeLast();
    return lines;
}

} // namespace quoteshow::testing
