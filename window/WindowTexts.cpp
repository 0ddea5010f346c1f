#include "window/WindowTexts.h"

namespace quoteshow {

namespace {

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

// `text` in an isolate of its own. Isolates in it that it leaves open or
// closes without opening are balanced first, so that none of them can end
// ours early or keep it open past its end.
QString isolated(const QString &text)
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

QString isolatedPathOfNames(const QStringList &names)
{
    if (names.size() == 1)
        return isolated(names.front());
    // Slashes and isolates are neutral, so the outer isolate, finding no
    // strong character outside the names' own isolates, is left-to-right.
    QString path;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            path += u'/';
        if (!names.at(i).isEmpty())
            path += isolated(names.at(i));
    }
    return isolated(path);
}

QString isolatedPath(const QString &path)
{
    return isolatedPathOfNames(path.split(u'/'));
}

QString headerTextAround(const QString &isolatedPath, int chosenQuote)
{
    const QString number = chosenQuote < 0 ? QString::number(chosenQuote)
                                           : u' ' + QString::number(chosenQuote);
    return QStringLiteral("File: ") + isolatedPath + QStringLiteral("  Quote #") + number;
}

QString headerText(const QString &quotePath, int chosenQuote)
{
    return headerTextAround(isolatedPath(quotePath), chosenQuote);
}

QString productTitle(const VersionInfo &versionInfo)
{
    return versionInfo.productName + QStringLiteral("- ") + versionInfo.fileDescription + QStringLiteral(", Vers ")
           + QString::number(versionInfo.major) + u'.' + QString::number(versionInfo.minor) + u'.'
           + QString::number(versionInfo.revision) + QStringLiteral(" by ") + versionInfo.companyName;
}

QString quoteDisplayText(const QString &quoteText)
{
    QString text = quoteText;
    if (text.endsWith(u'\r'))
        text.chop(1);
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace quoteshow
