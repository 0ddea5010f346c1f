#include "window/WindowTexts.h"

#include "window/CodePoints.h"
#include "window/DirectionFormats.h"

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

// True when a character of `text` could move itself or its neighbours out
// of reading order in a left-to-right sentence: a right-to-left letter, an
// Arabic digit, or an explicit direction mark. Without one, every character
// stands where it is written, and isolates would change nothing on screen.
bool canReorder(QStringView text)
{
    for (const CodePoint c : CodePoints(text)) {
        const QChar::Direction direction = QChar::direction(c.value);
        if (direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN
            || isExplicitDirectionFormat(direction))
            return true;
    }
    return false;
}

} // namespace

PathNames splitPath(const QString &path, QStringView separatorSet)
{
    PathNames split;
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (separatorSet.contains(path.at(i))) {
            split.names.append(path.mid(start, i - start));
            split.separators.append(path.at(i));
            start = i + 1;
        }
    }
    split.names.append(path.mid(start));
    return split;
}

QString visibleName(const QString &name)
{
    constexpr char16_t kControlPictures = 0x2400;
    constexpr char16_t kDeletePicture = 0x2421;
    QString visible = name;
    for (QChar &c : visible) {
        const char16_t code = c.unicode();
        if (code < 0x20)
            c = QChar(char16_t(kControlPictures + code));
        else if (code == 0x7f)
            c = QChar(kDeletePicture);
        else if ((code >= 0x80 && code < 0xa0) || code == QChar::LineSeparator || code == QChar::ParagraphSeparator)
            c = QChar(QChar::ReplacementCharacter);
    }
    return visible;
}

QString isolatedPathOfNames(const QStringList &names, QStringView separators)
{
    QStringList visible;
    visible.reserve(names.size());
    bool reorders = false;
    for (const QString &name : names) {
        visible.append(visibleName(name));
        reorders = reorders || canReorder(visible.back());
    }
    // Isolates only where they matter: drawn, they cost a look-up of fonts
    // that might hold them, for nothing.
    auto shown = [&](const QString &name) { return reorders ? isolated(name) : name; };
    if (visible.size() == 1)
        return shown(visible.front());
    // Separators and isolates are neutral, so the outer isolate, finding no
    // strong character outside the names' own isolates, is left-to-right.
    QString path;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        if (i > 0)
            path += i - 1 < separators.size() ? separators.at(i - 1) : QChar(u'/');
        if (!visible.at(i).isEmpty())
            path += shown(visible.at(i));
    }
    return shown(path);
}

QString isolatedPath(const QString &path, QStringView separatorSet)
{
    const PathNames split = splitPath(path, separatorSet);
    return isolatedPathOfNames(split.names, split.separators);
}

QString headerTextAround(const QString &isolatedPath, int chosenQuote)
{
    const QString number = chosenQuote < 0 ? QString::number(chosenQuote)
                                           : u' ' + QString::number(chosenQuote);
    return QStringLiteral("File: ") + isolatedPath + QStringLiteral("  Quote #") + number;
}

QString headerText(const QString &quotePath, int chosenQuote, QStringView separatorSet)
{
    return headerTextAround(isolatedPath(quotePath, separatorSet), chosenQuote);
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
