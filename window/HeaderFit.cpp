#include "window/HeaderFit.h"

#include "window/WindowTexts.h"

#include <QRect>

#include <functional>

namespace quoteshow {

namespace {

constexpr QChar kEllipsis(0x2026);

// Ample room below the box, so the layout shows every line it needs.
constexpr int kUnboundedHeightPixels = 1 << 20;

// The path with its middle replaced, keeping `head` characters of its start
// and `tail` of its end; surrogate pairs are never split.
QString ShortenedPath(const QString &path, qsizetype head, qsizetype tail)
{
    if (head > 0 && path.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && path.at(path.size() - tail).isLowSurrogate())
        --tail;
    return path.left(head) + kEllipsis + path.right(tail);
}

// A value n in [low, high] for which fits(n) holds, found by bisection as
// the largest one where fewer characters always fit better; low - 1 when
// none does. The answer is always one that was seen to fit.
qsizetype LargestFitting(qsizetype low, qsizetype high, const std::function<bool(qsizetype)> &fits)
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
bool FitsInBox(const QString &text, const QFontMetrics &metrics, const QSize &box)
{
    const QRect laidOut =
        metrics.boundingRect(QRect(0, 0, box.width(), kUnboundedHeightPixels), kHeaderTextFlags, text);
    return laidOut.width() <= box.width() && laidOut.height() <= box.height();
}

} // namespace

QString FittedHeaderText(const QString &quotePath, int chosenQuote, const QFontMetrics &metrics, const QSize &box)
{
    const QString whole = HeaderText(quotePath, chosenQuote);
    if (FitsInBox(whole, metrics, box))
        return whole;

    auto headerWith = [&](qsizetype head, qsizetype tail) {
        return HeaderText(ShortenedPath(quotePath, head, tail), chosenQuote);
    };
    const qsizetype length = quotePath.size();

    // The file name with its slash, and as much of the folders' start as fits.
    const qsizetype nameStart = quotePath.lastIndexOf(u'/');
    if (nameStart > 1) {
        const qsizetype tail = length - nameStart;
        const qsizetype head = LargestFitting(1, nameStart - 1, [&](qsizetype n) {
            return FitsInBox(headerWith(n, tail), metrics, box);
        });
        if (head >= 1)
            return headerWith(head, tail);
    }

    // A name too long by itself: keep equal parts of both ends.
    const qsizetype kept = LargestFitting(2, length - 1, [&](qsizetype n) {
        return FitsInBox(headerWith((n + 1) / 2, n / 2), metrics, box);
    });
    if (kept >= 2)
        return headerWith((kept + 1) / 2, kept / 2);
    return headerWith(0, 0);
}

} // namespace quoteshow
