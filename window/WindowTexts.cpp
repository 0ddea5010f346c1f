#include "window/WindowTexts.h"

namespace quoteshow {

namespace {

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

// `text` in an isolate of its own. Isolates in it that it leaves open or
// closes without opening are balanced first, so that none of them can end
// ours early or keep it open past its end.
QString Isolated(const QString &text)
{
    qsizetype open = 0;
    qsizetype unopened = 0;
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++open;
            break;
        case QChar::DirPDI:
            if (open > 0)
                --open;
            else
                ++unopened;
            break;
        default:
            break;
        }
    }
    return kFirstStrongIsolate + QString(unopened, kFirstStrongIsolate) + text
           + QString(open, kPopDirectionalIsolate) + kPopDirectionalIsolate;
}

} // namespace

QString IsolatedPathOfNames(const QStringList &names)
{
    if (names.size() == 1)
        return Isolated(names.front());
    // Slashes and isolates are neutral, so the outer isolate, finding no
    // strong character outside the names' own isolates, is left-to-right.
    QString path;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            path += u'/';
        if (!names.at(i).isEmpty())
            path += Isolated(names.at(i));
    }
    return Isolated(path);
}

QString IsolatedPath(const QString &path)
{
    return IsolatedPathOfNames(path.split(u'/'));
}

QString HeaderTextAround(const QString &isolatedPath, int chosenQuote)
{
    const QString number = chosenQuote < 0 ? QString::number(chosenQuote)
                                           : u' ' + QString::number(chosenQuote);
    return QStringLiteral("File: ") + isolatedPath + QStringLiteral("  Quote #") + number;
}

QString HeaderText(const QString &quotePath, int chosenQuote)
{
    return HeaderTextAround(IsolatedPath(quotePath), chosenQuote);
}

QString WindowTitle(const VersionInfo &versionInfo)
{
    return versionInfo.ProductName + QStringLiteral("- ") + versionInfo.FileDescription + QStringLiteral(", Vers ")
           + QString::number(versionInfo.Major) + u'.' + QString::number(versionInfo.Minor) + u'.'
           + QString::number(versionInfo.Revision) + QStringLiteral(" by ") + versionInfo.CompanyName;
}

QString QuoteDisplayText(const QString &quoteText)
{
    QString text = quoteText;
    if (text.endsWith(u'\r'))
        text.chop(1);
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace quoteshow
