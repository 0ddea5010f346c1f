#include "window/HeaderFit.h"

#include "text/HeaderText.h"

#include <QList>
#include <QRect>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <ranges>

namespace quoteshow {

namespace {

constexpr QChar kEllipsis(0x2026);

// Ample room below the box, so the layout shows every line it needs.
constexpr int kUnboundedHeightPixels = 1 << 20;

// How the header box lays out its text: centred, wrapped at word boundaries.
constexpr int kHeaderTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// The header's text laid out as the header box does, `widthPixels` wide.
QRect laidOut(const QString &text, const QFontMetrics &metrics, int widthPixels)
{
    return metrics.boundingRect(QRect(0, 0, widthPixels, kUnboundedHeightPixels), kHeaderTextFlags, text);
}

// True when the header's closing "Quote # n" lies on one line of `text`
// laid out `widthPixels` wide.
bool quoteNumberWhole(const QString &text, const QFont &font, int widthPixels)
{
    const qsizetype numberStart = text.lastIndexOf(QStringLiteral("Quote #"));
    if (numberStart < 0)
        return true;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(widthPixels);
    layout.endLayout();
    const QTextLine first = layout.lineForTextPosition(int(numberStart));
    const QTextLine last = layout.lineForTextPosition(int(text.size() - 1));
    return first.isValid() && first.lineNumber() == last.lineNumber();
}

// `header` with a line break in place of the blanks before "Quote # n".
QString withNumberOnItsOwnLine(const QString &header)
{
    const QString blanksBefore = QStringLiteral("  Quote #");
    const qsizetype at = header.lastIndexOf(blanksBefore);
    if (at < 0)
        return header;
    return header.left(at) + QChar(QChar::LineSeparator) + header.mid(at + 2);
}

// True when `text`, laid out as the header box does, fits in `box` with no
// line cut off at the bottom or at a side, and its quote number whole.
bool fitsInBox(const QString &text, const QFont &font, const QFontMetrics &metrics, const QSize &box)
{
    const QRect rect = laidOut(text, metrics, box.width());
    if (rect.width() > box.width() || rect.height() > box.height())
        return false;
    // On one line, the number cannot be broken: two lines are at least
    // twice a line's height.
    return rect.height() < 2 * metrics.height() || quoteNumberWhole(text, font, box.width());
}

// Where each character of `text` starts, and its end: a cut between two
// of them leaves every character whole, marks with their letter.
QList<qsizetype> characterBoundaries(const QString &text)
{
    QList<qsizetype> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary())
        boundaries.append(at);
    return boundaries;
}

} // namespace

FittedHeader fittedHeader(const QString &quotePath, int chosenQuote, const QFont &font, const QSize &box,
                          QStringView separatorSet)
{
    const QFontMetrics metrics(font);
    const QString whole = headerText(quotePath, chosenQuote, separatorSet);
    if (fitsInBox(whole, font, metrics, box))
        return {whole, box.height()};

    // Whole names out of the middle first.
    const PathNames path = splitPath(quotePath, separatorSet);
    const QStringList &names = path.names;
    const qsizetype nameCount = names.size();
    auto keepingNames = [&](qsizetype kept) { return headerTextAround(isolatedPathKeeping(path, kept), chosenQuote); };

    // The file name too long on its own: it keeps both its ends.
    const QString &name = names.back();
    const QStringList folders = nameCount > 1 ? QStringList{QString(kEllipsis)} : QStringList{};
    const QString folderSeparator = nameCount > 1 ? QString(path.separators.back()) : QString();
    const QList<qsizetype> boundaries = characterBoundaries(name);
    const qsizetype characters = boundaries.size() - 1;
    auto keepingCharacters = [&](qsizetype kept) {
        if (kept >= characters)
            return headerTextAround(isolatedPathOfNames(folders + QStringList{name}, folderSeparator), chosenQuote);
        const qsizetype head = (kept + 1) / 2;
        const qsizetype tail = kept / 2;
        const QString cut = name.left(boundaries.at(head)) + kEllipsis + name.mid(boundaries.at(characters - tail));
        return headerTextAround(isolatedPathOfNames(folders + QStringList{cut}, folderSeparator), chosenQuote);
    };

    // A box too narrow for even the shortest header on its lines grows to
    // show all of them, "Quote # n" starting a line of its own where it
    // would otherwise break; the longest header that fits is then sought in
    // that height.
    QSize room = box;
    auto shown = [&](const QString &header) -> QString {
        if (fitsInBox(header, font, metrics, room))
            return header;
        const QString ownLine = withNumberOnItsOwnLine(header);
        return fitsInBox(ownLine, font, metrics, room) ? ownLine : QString();
    };
    const QString shortest = keepingCharacters(kFewestCharactersOfCutName);
    if (shown(shortest).isEmpty()) {
        const QString ownLine = withNumberOnItsOwnLine(shortest);
        room.setHeight(std::max(box.height(), laidOut(ownLine, metrics, box.width()).height()));
        if (const QString fitting = shown(whole); !fitting.isEmpty())
            return {fitting, room.height()};
    }
    auto fits = [&](const QString &header) { return !shown(header).isEmpty(); };
    auto shownOrShortest = [&](const QString &header) {
        const QString fitting = shown(header);
        return fitting.isEmpty() ? withNumberOnItsOwnLine(shortest) : fitting;
    };

    // The most names, and below the most characters, that fit: fewer
    // always fit better, so the first count that does not ends the search.
    if (nameCount > 1) {
        const auto counts = std::views::iota(qsizetype(1), nameCount);
        const qsizetype kept =
            std::ranges::partition_point(counts, [&](qsizetype n) { return fits(keepingNames(n)); }) - counts.begin();
        if (kept >= 1)
            return {shown(keepingNames(kept)), room.height()};
    }
    if (characters <= kFewestCharactersOfCutName)
        return {shownOrShortest(shortest), room.height()};
    const auto counts = std::views::iota(qsizetype(kFewestCharactersOfCutName), characters);
    const qsizetype kept = kFewestCharactersOfCutName - 1
                           + (std::ranges::partition_point(counts, [&](qsizetype n) { return fits(keepingCharacters(n)); })
                              - counts.begin());
    return {shownOrShortest(keepingCharacters(std::max<qsizetype>(kept, kFewestCharactersOfCutName))), room.height()};
}

QString wrappedToWidth(const QString &text, const QFont &font, int widthPixels)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<int> lineStarts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPixels);
        lineStarts.append(line.textStart());
    }
    layout.endLayout();

    QString wrapped = text;
    for (qsizetype i = lineStarts.size() - 1; i >= 1; --i)
        wrapped.insert(lineStarts.at(i), QChar(QChar::LineSeparator));
    return wrapped;
}

} // namespace quoteshow
