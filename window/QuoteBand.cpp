#include "window/QuoteBand.h"

#include "quotes/Failure.h"
#include "quotes/Failure.h"
#include "window/StoredLayout.h"
#include "window/WindowTexts.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quoteshow {

namespace {

// A line of the quote is laid out in pieces of at most this many characters
// (more when one line of the band needs more): Qt analyses the whole text it
// is given before it lays out the first line, and a quote line may be tens of
// megabytes long of which only the start can ever be shown.
constexpr qsizetype kPieceChars = 16384;
constexpr qsizetype kPieceGrowth = 8;

// The direction of a line of the quote from its first strong character,
// ignoring isolated runs; none when it has no strong character.
std::optional<Qt::LayoutDirection> FirstStrongDirection(QStringView text)
{
    int isolates = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++isolates;
            break;
        case QChar::DirPDI:
            isolates = std::max(0, isolates - 1);
            break;
        case QChar::DirL:
            if (isolates == 0)
                return Qt::LeftToRight;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            if (isolates == 0)
                return Qt::RightToLeft;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

// Where a piece of `line` that should end at `end` may end: not inside a
// character, nor between a character and the marks that combine with it.
qsizetype PieceEnd(QStringView line, qsizetype end)
{
    if (end >= line.size())
        return line.size();
    while (end < line.size()) {
        char32_t c = line[end].unicode();
        qsizetype size = 1;
        if (QChar::isLowSurrogate(c)) {
            ++end;
            continue;
        }
        if (QChar::isHighSurrogate(c) && end + 1 < line.size() && line[end + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(line[end], line[end + 1]);
            size = 2;
        }
        if (!QChar::isMark(c) && c != 0x200D)
            break;
        end += size;
    }
    return end;
}

// Qt shapes text in items of up to 4,096 characters, and the time HarfBuzz
// takes for a run of combining marks grows with the square of its length
// within an item: one letter with 100,000 marks takes most of a second. No
// writing stacks hundreds of marks on one letter, so a run longer than that
// is shaped in short items of its own (each its own format, which is all
// that ends an item there); the first marks stay with their letter.
constexpr qsizetype kMarksPerItem = 256;

QList<QTextLayout::FormatRange> ShortItemsForLongMarkRuns(QStringView text)
{
    QList<QTextLayout::FormatRange> ranges;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && QChar::isMark(text[i].unicode()))
            continue;
        for (qsizetype start = runStart + kMarksPerItem; start < i; start += kMarksPerItem) {
            QTextLayout::FormatRange range;
            range.start = int(start);
            range.length = int(std::min(kMarksPerItem, i - start));
            range.format.setProperty(QTextFormat::UserProperty, int(ranges.size() % 2));
            ranges.append(range);
        }
        runStart = i + 1;
    }
    return ranges;
}

} // namespace

struct QuoteBand::Layout {
    // The laid-out text shares the label's, so a new text is told by its data.
    QString text;
    QFont font;
    int width = -1;
    // Bottom of the last line, before rounding up to whole pixels.
    qreal bottom = 0;
    bool overflowed = false;

    // A run of lines of one line of the quote. Only the first `lineCount`
    // lines of `layout` belong to the band; a line after them was cut short
    // by the end of the piece and is laid out again in the next piece.
    struct Piece {
        std::unique_ptr<QTextLayout> layout;
        int paragraph = 0;
        qsizetype offset = 0;
        int lineCount = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
    };
    std::vector<Piece> pieces;

    bool Matches(const QString &text_, const QFont &font_, int width_) const
    {
        return width == width_ && text.constData() == text_.constData() && text.size() == text_.size()
               && font == font_;
    }
};

QuoteBand::QuoteBand(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QuoteBand::~QuoteBand() = default;

void QuoteBand::SetQuote(const QString &quoteText)
{
    // The quote is measured before its copy for display is made: a quote too
    // tall for any window may be most of the program's memory.
    std::unique_ptr<Layout> layout = LayOut(quoteText, contentsRect().width());
    if (layout->overflowed)
        RaiseFailure(ErrorCodes::Overflow);
    setText(QuoteDisplayText(quoteText));
    layout->text = text();
    layout_ = std::move(layout);
    resize(width(), heightForWidth(width()));
}

const QuoteBand::Layout &QuoteBand::LayoutAt(int width) const
{
    const QString content = text();
    if (!layout_ || !layout_->Matches(content, font(), width))
        layout_ = LayOut(content, width);
    return *layout_;
}

std::unique_ptr<QuoteBand::Layout> QuoteBand::LayOut(const QString &content, int width) const
{
    auto layout = std::make_unique<Layout>();
    layout->text = content;
    layout->font = font();
    layout->width = width;

    // Lines are placed as QPainter::drawText places word-wrapped text, so a
    // left-to-right quote looks exactly as a plain label shows it: each line
    // on a whole pixel, the font's leading between lines, none above the first.
    const QFontMetricsF metrics(font(), this);
    const qreal leading = metrics.leading();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(qRound(metrics.horizontalAdvance(u'x') * 8));
    constexpr qreal kLimit = StoredLayout::kLargestWindowPixels;

    qreal bottom = -leading;
    // As in Pango, a line without a strong character takes the direction of
    // the line before it; the first such lines are left-to-right.
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QStringView all(content);
    // The carriage return that ends the quote's last line starts no new line.
    if (all.endsWith(u'\r'))
        all.chop(1);
    qsizetype paragraphStart = 0;
    for (int paragraph = 0; paragraphStart <= all.size() && !layout->overflowed; ++paragraph) {
        qsizetype paragraphEnd = paragraphStart;
        while (paragraphEnd < all.size() && all[paragraphEnd] != u'\r' && all[paragraphEnd] != u'\n')
            ++paragraphEnd;
        const QStringView line = all.sliced(paragraphStart, paragraphEnd - paragraphStart);
        paragraphStart = paragraphEnd + 1;

        direction = FirstStrongDirection(line).value_or(direction);
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));

        qsizetype offset = 0;
        qsizetype pieceChars = kPieceChars;
        bool lastPiece = false;
        while (!lastPiece && !layout->overflowed) {
            const qsizetype length = PieceEnd(line, offset + pieceChars) - offset;
            lastPiece = offset + length == line.size();
            Layout::Piece piece;
            piece.layout = std::make_unique<QTextLayout>(line.sliced(offset, length).toString(), font(), this);
            piece.layout->setTextOption(option);
            piece.layout->setFormats(ShortItemsForLongMarkRuns(piece.layout->text()));
            piece.layout->setCacheEnabled(true);
            piece.paragraph = paragraph;
            piece.offset = offset;
            piece.direction = direction;

            const qreal pieceTop = bottom;
            qreal lastLineTop = bottom;
            piece.layout->beginLayout();
            for (QTextLine textLine = piece.layout->createLine(); textLine.isValid();
                 textLine = piece.layout->createLine()) {
                textLine.setLineWidth(width);
                lastLineTop = bottom;
                bottom = std::ceil(bottom + leading);
                textLine.setPosition(QPointF(0, bottom));
                bottom += textLine.ascent() + textLine.descent();
                ++piece.lineCount;
                if (bottom > kLimit) {
                    layout->overflowed = true;
                    break;
                }
            }
            piece.layout->endLayout();
            if (layout->overflowed || lastPiece) {
                layout->pieces.push_back(std::move(piece));
                break;
            }
            if (piece.lineCount < 2) {
                // One line of the band holds the whole piece: try a longer one.
                bottom = pieceTop;
                pieceChars *= kPieceGrowth;
                continue;
            }
            bottom = lastLineTop;
            --piece.lineCount;
            offset += piece.layout->lineAt(piece.lineCount).textStart();
            pieceChars = kPieceChars;
            layout->pieces.push_back(std::move(piece));
        }
    }
    layout->bottom = bottom;
    return layout;
}

int QuoteBand::HeightOf(const Layout &layout) const
{
    return std::max(int(std::ceil(layout.bottom)), fontMetrics().height());
}

std::vector<QuoteBand::PaintedLine> QuoteBand::PaintedLines() const
{
    std::vector<PaintedLine> lines;
    const Layout &layout = LayoutAt(contentsRect().width());
    for (const Layout::Piece &piece : layout.pieces) {
        for (int i = 0; i < piece.lineCount; ++i) {
            const QTextLine line = piece.layout->lineAt(i);
            lines.push_back({piece.paragraph, int(piece.offset + line.textStart()), line.textLength(),
                             piece.direction, line.naturalTextRect().translated(contentsRect().topLeft())});
        }
    }
    return lines;
}

bool QuoteBand::hasHeightForWidth() const
{
    return true;
}

int QuoteBand::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return HeightOf(LayoutAt(width - margins.left() - margins.right())) + margins.top() + margins.bottom();
}

QSize QuoteBand::sizeHint() const
{
    return {width(), heightForWidth(width())};
}

QSize QuoteBand::minimumSizeHint() const
{
    return sizeHint();
}

void QuoteBand::paintEvent(QPaintEvent *event)
{
    const QRect area = contentsRect();
    const Layout &layout = LayoutAt(area.width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRectF exposed = event->rect();
    for (const Layout::Piece &piece : layout.pieces) {
        for (int i = 0; i < piece.lineCount; ++i) {
            const QTextLine line = piece.layout->lineAt(i);
            const qreal top = area.top() + line.y();
            if (top > exposed.bottom() + 1 || top + line.height() < exposed.top())
                continue;
            line.draw(&painter, area.topLeft());
        }
    }
}

} // namespace quoteshow
