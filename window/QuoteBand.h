#pragma once
// The quote's band: yellow plain text on black whose height follows the
// wrapped text. Each line of the quote is a paragraph of its own, laid out
// in its own direction: left-to-right lines start at the left edge,
// right-to-left lines at the right edge. Lines break at word boundaries, and
// a word wider than the band breaks anywhere, so nothing is cut off.

#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace quoteshow {

// Screen readers hear it as a label (static text) named by the quote as shown.
class QuoteBand : public QWidget {
public:
    explicit QuoteBand(QWidget *parent = nullptr);
    ~QuoteBand() override;

    // Shows the quote of `lines`, each a paragraph of the band (a line
    // feed, carriage return or paragraph separator inside one starts another),
    // and sets the band's height to hold it at the band's width; a quote of
    // no lines keeps one line's height. Raises an overflow Failure once the quote holds
    // more characters than the band lays out (a line of the band, one drawn
    // character or the whole quote past its bound), or more changes of
    // direction or script inside words than it lays out in time, or is
    // taller than any widget can be, without laying out the rest of it.
    // With a `layoutWidth`, the quote is laid out at that band width instead
    // of the band's own, and the band takes the height it has there: where
    // the window will show it (a quote that surely scrolls, shown the scroll
    // bar's width narrower) it is then laid out only once.
    void setQuote(const QStringList &lines, int layoutWidth = -1);

    // The least height the band can take for the quote of `lines` at any
    // width: each line of the quote is at least one line of the band's face.
    int leastHeightFor(const QStringList &lines) const;

    // The quote as shown: its lines (shownQuoteLine) joined by line feeds;
    // made when first asked for, as only screen readers ask.
    QString text() const;

    // The band widths it keeps a layout at, the one last asked for first.
    QList<int> laidOutWidths() const;

    // A line as the band paints it, in the band's coordinates.
    struct PaintedLine {
        int paragraph = 0;  // which line of the quote
        int textStart = 0;  // where it starts in that line of the quote
        int textLength = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QRectF rect;        // its glyphs' natural extent, alignment applied
    };
    std::vector<PaintedLine> paintedLines() const;
    // The glyphs that draw these characters of a line of the quote, as painted.
    QList<QGlyphRun> glyphRuns(int paragraph, int textStart, int textLength) const;

    // Puts the quote on the clipboard as plain text (copiedQuoteText).
    void copyQuote() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A right-click offers to copy the quote.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Layout;
    // The layout of the label's text at `width`, kept for painting.
    const Layout &layoutAt(int width) const;
    std::unique_ptr<Layout> layOut(const QStringList &lines, int width) const;
    int heightOf(const Layout &layout) const;

    mutable std::unique_ptr<Layout> layout_;
    // The layout at the width asked for before the last one.
    mutable std::unique_ptr<Layout> otherLayout_;
    // As given, for the copy: a blank quote and a quote of no lines show alike.
    QStringList lines_;
    // As shown, for screen readers: joined when one first asks.
    mutable std::optional<QString> text_;
    // Counts the quotes set: a layout is of the quote it was made for.
    quint64 generation_ = 0;
};

} // namespace quoteshow
