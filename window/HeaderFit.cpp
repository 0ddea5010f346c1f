#include "window/HeaderFit.h"

#include "window/WindowTexts.h"

#include <QList>
#include <QRect>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <functional>

namespace quoteshow {

namespace {

constexpr QChar kEllipsis(0x2026);

// Ample room below the box, so the layout shows every line it needs.
constexpr int kUnboundedHeightPixels = 1 << 20;

// A value n in [low, high] for which fits(n) holds, found by bisection as
// the largest one where fewer always fit better; low - 1 when none does.
// The answer is always one that was seen to fit.
qsizetype largestFitting(qsizetype low, qsizetype high, const std::function<bool(qsizetype)> &fits)
{
    qsizetype lo = low;
    qsizetype hi = high;
    while (lo <= hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return hi;
}

// How the header box lays out its text: centred, wrapped at word boundaries.
constexpr int kHeaderTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// True when `text`, laid out as the header box does, fits in `box` with no
// line cut off at the bottom or at a side.
bool fitsInBox(const QString &text, const QFontMetrics &metrics, const QSize &box)
{
    const QRect laidOut =
        metrics.boundingRect(QRect(0, 0, box.width(), kUnboundedHeightPixels), kHeaderTextFlags, text);
    return laidOut.width() <= box.width() && laidOut.height() <= box.height();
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

QString fittedHeaderText(const QString &quotePath, int chosenQuote, const QFontMetrics &metrics, const QSize &box)
{
    const QString whole = headerText(quotePath, chosenQuote);
    if (fitsInBox(whole, metrics, box))
        return whole;
    auto fits = [&](const QString &header) { return fitsInBox(header, metrics, box); };

    // Whole names out of the middle: `kept` names stay, half of them (the
    // smaller half) from the path's start, the rest from its end.
    const QStringList names = quotePath.split(u'/');
    const qsizetype nameCount = names.size();
    auto keepingNames = [&](qsizetype kept) {
        const qsizetype head = kept / 2;
        QStringList shown = names.first(head);
        shown.append(QString(kEllipsis));
        shown.append(names.last(kept - head));
        return headerTextAround(isolatedPathOfNames(shown), chosenQuote);
    };
    if (nameCount > 1) {
        const qsizetype kept = largestFitting(1, nameCount - 1, [&](qsizetype n) { return fits(keepingNames(n)); });
        if (kept >= 1)
            return keepingNames(kept);
    }

    // The file name too long on its own: it keeps both its ends.
    const QString &name = names.back();
    const QStringList folders = nameCount > 1 ? QStringList{QString(kEllipsis)} : QStringList{};
    const QList<qsizetype> boundaries = characterBoundaries(name);
    const qsizetype characters = boundaries.size() - 1;
    auto keepingCharacters = [&](qsizetype kept) {
        const qsizetype head = (kept + 1) / 2;
        const qsizetype tail = kept / 2;
        const QString cut = name.left(boundaries.at(head)) + kEllipsis + name.mid(boundaries.at(characters - tail));
        return headerTextAround(isolatedPathOfNames(folders + QStringList{cut}), chosenQuote);
    };
    if (characters <= kFewestCharactersOfCutName)
        return headerTextAround(isolatedPathOfNames(folders + QStringList{name}), chosenQuote);
    const qsizetype kept = largestFitting(kFewestCharactersOfCutName, characters - 1,
                                          [&](qsizetype n) { return fits(keepingCharacters(n)); });
    return keepingCharacters(std::max<qsizetype>(kept, kFewestCharactersOfCutName));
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
