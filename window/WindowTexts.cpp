#include "window/WindowTexts.h"

namespace quoteshow {

QString quoteDisplayText(const QString &quoteText)
{
    QString text = quoteText;
    if (text.endsWith(u'\r'))
        text.chop(1);
    text.replace(u'\r', u'\n');
    text.replace(QChar(QChar::Null), QChar(QChar::ReplacementCharacter));
    return text;
}

QString copiedQuoteText(const QString &quoteText, QStringView lineEnd)
{
    if (quoteText.isEmpty())
        return QString();
    const QString end = lineEnd.toString();
    return quoteDisplayText(quoteText).replace(u'\n', end) + end;
}

} // namespace quoteshow
