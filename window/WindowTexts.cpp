#include "window/WindowTexts.h"

#include "window/CodePoints.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace quoteshow {

namespace {

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);
constexpr QChar kEllipsis(0x2026);

// `text` in an isolate of its own. Names hold no isolates of their own
// (visibleName), so nothing in `text` can end it early or keep it open.
QString isolated(const QString &text)
{
    return kFirstStrongIsolate + text + kPopDirectionalIsolate;
}

// True when a character of a visible name (which holds no direction
// formats: visibleName) could move itself or its neighbours out of reading
// order in a left-to-right sentence: a right-to-left letter or an Arabic
// digit. Without one, every character stands where it is written, and
// isolates would change nothing on screen.
bool canReorder(QStringView text)
{
    for (const CodePoint c : CodePoints(text)) {
        const QChar::Direction direction = QChar::direction(c.value);
        if (direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN)
            return true;
    }
    return false;
}

// How many of a path's first names are its root, kept together when names
// leave the middle: a drive or a share with the prefix that reaches it
// (\\?\C:, \??\C:, \\?\UNC\server\share, \\server\share), else the first
// name alone. The file name is never among them.
qsizetype rootNames(const QStringList &names)
{
    qsizetype root = 1;
    if (names.size() > 2 && names[0].isEmpty() && names[1] == u"??") {
        root = 3;
    } else if (names.size() > 3 && names[0].isEmpty() && names[1].isEmpty()) {
        const bool prefixed = names[2] == u"?" || names[2] == u".";
        root = prefixed && names[3].compare(u"UNC", Qt::CaseInsensitive) == 0 ? 6 : 4;
    }
    return std::max<qsizetype>(1, std::min(root, names.size() - 1));
}

constexpr char16_t kZeroWidthNonJoiner = 0x200C;
constexpr char16_t kZeroWidthJoiner = 0x200D;
constexpr int kViramaCombiningClass = 9;

char32_t codePointBefore(QStringView text, qsizetype position)
{
    if (position >= 2 && text[position - 1].isLowSurrogate() && text[position - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[position - 2], text[position - 1]);
    return text[position - 1].unicode();
}

char32_t codePointAt(QStringView text, qsizetype position)
{
    return (*CodePoints::Iterator(text, position)).value;
}

qsizetype codePointLength(char32_t code)
{
    return QChar::requiresSurrogates(code) ? 2 : 1;
}

// A joiner after a virama asks for the conjunct's other form; both are
// spelling in the Indic scripts (RFC 5892, A.1 and A.2).
bool followsVirama(QStringView text, qsizetype joiner)
{
    return joiner > 0 && QChar::combiningClass(codePointBefore(text, joiner)) == kViramaCombiningClass;
}

// U+200C between two letters that would otherwise join, as Persian and Urdu
// write words such as نامه‌ها (RFC 5892, A.1): a letter that joins on its
// left before it and one that joins on its right after it, marks aside.
bool separatesJoiningLetters(QStringView text, qsizetype joiner)
{
    qsizetype before = joiner;
    QChar::JoiningType left = QChar::Joining_None;
    while (before > 0) {
        const char32_t code = codePointBefore(text, before);
        before -= codePointLength(code);
        left = QChar::joiningType(code);
        if (left != QChar::Joining_Transparent)
            break;
    }
    if (left != QChar::Joining_Left && left != QChar::Joining_Dual)
        return false;
    QChar::JoiningType right = QChar::Joining_None;
    for (qsizetype after = joiner + 1; after < text.size();) {
        const char32_t code = codePointAt(text, after);
        after += codePointLength(code);
        right = QChar::joiningType(code);
        if (right != QChar::Joining_Transparent)
            break;
    }
    return right == QChar::Joining_Right || right == QChar::Joining_Dual;
}

// U+200D inside an emoji sequence (👩‍👧). Unicode keeps the character after
// a joiner in the joiner's cluster only when it is a mark, which any joiner
// takes, or when it is an emoji and so is the character before the joiner.
bool joinsEmoji(QStringView text, qsizetype joiner)
{
    const qsizetype after = joiner + 1;
    if (after >= text.size())
        return false;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    clusters.setPosition(after);
    if (clusters.isAtBoundary())
        return false;
    // The same character after a joiner after a letter: in its cluster only
    // if it is a mark.
    const QString afterLetter = QStringLiteral(u"x\u200D")
                                + text.sliced(after, codePointLength(codePointAt(text, after))).toString();
    QTextBoundaryFinder probe(QTextBoundaryFinder::Grapheme, afterLetter);
    probe.setPosition(2);
    return probe.isAtBoundary();
}

// Whether the joiner at `position` joins as its script writes it, rather
// than hiding in the name.
bool joinerJoins(QStringView text, qsizetype position)
{
    switch (text[position].unicode()) {
    case kZeroWidthNonJoiner:
        return followsVirama(text, position) || separatesJoiningLetters(text, position);
    case kZeroWidthJoiner:
        return followsVirama(text, position) || joinsEmoji(text, position);
    default:
        return false;
    }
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
    QString visible;
    visible.reserve(name.size());
    for (const CodePoint c : CodePoints(name)) {
        const char32_t code = c.value;
        if (code < 0x20)
            visible += QChar(char16_t(kControlPictures + code));
        else if (code == 0x7f)
            visible += QChar(kDeletePicture);
        else if ((code >= 0x80 && code < 0xa0) || code == QChar::LineSeparator || code == QChar::ParagraphSeparator
                 || (QChar::category(code) == QChar::Other_Format && !joinerJoins(name, c.position)))
            visible += QChar(QChar::ReplacementCharacter);
        else
            visible += QStringView(name).sliced(c.position, QChar::requiresSurrogates(code) ? 2 : 1);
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

QString isolatedPathKeeping(const PathNames &path, qsizetype kept)
{
    const qsizetype rootExtra = rootNames(path.names) - 1;
    const qsizetype nameCount = path.names.size() - rootExtra;
    kept = std::clamp<qsizetype>(kept, 1, nameCount);
    if (kept == nameCount)
        return isolatedPathOfNames(path.names, path.separators);
    const qsizetype head = kept / 2;
    const qsizetype headNames = head > 0 ? head + rootExtra : 0;
    const qsizetype tail = kept - head;
    QStringList shown = path.names.first(headNames);
    shown.append(QString(kEllipsis));
    shown.append(path.names.last(tail));
    return isolatedPathOfNames(shown, path.separators.first(headNames) + path.separators.last(tail));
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
