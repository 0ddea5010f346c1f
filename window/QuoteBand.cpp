#include "window/QuoteBand.h"

#include "quotes/Failure.h"
#include "window/DirectionFormats.h"
#include "window/StoredLayout.h"
#include "window/WholeItemsLayout.h"
#include "window/WindowTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quoteshow {

namespace {

// A line of the quote is laid out in pieces of at most this many characters:
// Qt analyses the whole text it is given before it lays out the first line,
// and a quote line may be tens of megabytes long of which only the start can
// ever be shown.
constexpr qsizetype kPieceChars = 16384;

// What the band lays out at all. Beyond these a quote is an overflow, found
// before it is laid out in full: characters of no width never fill a line,
// and the time HarfBuzz takes for a run of combining marks grows with the
// square of its length, so height alone bounds neither.
// - The quote: the largest window holds some 1,700 lines of the band, and a
//   line of ordinary text about a hundred characters; half a million leaves
//   room for any writing system with its marks, at any resolution.
constexpr qsizetype kMostQuoteChars = qsizetype(1) << 19;
// - One line of the band: half a piece, so that every piece but a quote
//   line's last keeps at least half of what it laid out.
constexpr qsizetype kMostLineChars = kPieceChars / 2;
// - One character as drawn (a grapheme cluster: a letter and its marks, an
//   emoji sequence): a letter with the 30 marks that Unicode's stream-safe
//   text allows, and more than the longest emoji sequence (some 20).
constexpr qsizetype kMostClusterChars = 32;
// - Places inside words where the direction or the script changes: Qt
//   shapes each run as an item of its own and, for every line it ends inside
//   a word, measures again the word's items up to where it could break, so
//   "aא" repeated on one line takes seconds where the same changes at blanks
//   or between Japanese words cost little. Ordinary text changes inside a
//   word rarely (a Hebrew prefix on a number or a Latin name): a window full
//   of text, some 170,000 characters, with such a change every dozen
//   characters stays below the bound; text changing at every letter is laid
//   out in about half a second at it.
constexpr qsizetype kMostChangesInWords = qsizetype(1) << 14;

// How often the direction or the script changes in `text` where a line
// cannot break (a line of the quote starts where one may). A run of one
// direction ends at the next strong character or number of another
// direction and at each explicit embedding, override or isolate; digits
// after a left-to-right letter run with it, after a right-to-left one they
// are a run of their own.
qsizetype changesInWords(QStringView text)
{
    enum class Run { None, LeftToRight, RightToLeft, Number };
    // Where lines may break is found only once something changes: most
    // quotes are in one script and direction.
    std::optional<QTextBoundaryFinder> breaks;
    qsizetype nextBreak = 0;
    const auto canBreakAt = [&](qsizetype position) {
        if (!breaks)
            breaks.emplace(QTextBoundaryFinder::Line, text);
        while (nextBreak >= 0 && nextBreak < position)
            nextBreak = breaks->toNextBoundary();
        return nextBreak == position;
    };
    qsizetype changes = 0;
    Run lastRun = Run::None;
    QChar::Script lastScript = QChar::Script_Unknown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype position = i;
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const QChar::Direction direction = QChar::direction(c);
        bool changed = isExplicitDirectionFormat(direction);
        Run run = Run::None;
        switch (direction) {
        case QChar::DirL:
            run = Run::LeftToRight;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            run = Run::RightToLeft;
            break;
        case QChar::DirEN:
            run = lastRun == Run::LeftToRight ? Run::LeftToRight : Run::Number;
            break;
        case QChar::DirAN:
            run = Run::Number;
            break;
        default:
            break;
        }
        if (run != Run::None) {
            changed = changed || (lastRun != Run::None && run != lastRun);
            lastRun = run;
        }
        const QChar::Script script = QChar::script(c);
        if (script > QChar::Script_Common) {
            changed = changed || (lastScript != QChar::Script_Unknown && script != lastScript);
            lastScript = script;
        }
        if (changed && !canBreakAt(position))
            ++changes;
    }
    return changes;
}

// The direction of a line of the quote from its first strong character,
// ignoring isolated runs; none when it has no strong character.
std::optional<Qt::LayoutDirection> firstStrongDirection(QStringView text)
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

// The length of the piece that starts `rest` (the rest of a quote line, from
// a cluster boundary): the whole rest when it is short enough, otherwise up
// to the last cluster boundary within kPieceChars. None when a cluster on the
// way is longer than kMostClusterChars.
std::optional<qsizetype> pieceLength(QStringView rest)
{
    if (rest.isEmpty())
        return 0;
    // Enough beyond the piece to see where the cluster across its end ends.
    const QStringView seen = rest.first(std::min(rest.size(), kPieceChars + kMostClusterChars + 1));
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, seen);
    qsizetype length = 0;
    for (qsizetype next = clusters.toNextBoundary(); next > 0; next = clusters.toNextBoundary()) {
        if (next - length > kMostClusterChars)
            return std::nullopt;
        if (next > kPieceChars)
            break;
        length = next;
    }
    return length;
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
        WholeItemsLayout text;
        int paragraph = 0;
        qsizetype offset = 0;
        int lineCount = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
    };
    std::vector<Piece> pieces;

    bool matches(const QString &text_, const QFont &font_, int width_) const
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

void QuoteBand::setQuote(const QString &quoteText)
{
    // The quote is measured before its copy for display is made: a quote too
    // tall for any window may be most of the program's memory.
    std::unique_ptr<Layout> layout = layOut(quoteText, contentsRect().width());
    if (layout->overflowed)
        raiseFailure(ErrorCodes::Overflow);
    setText(quoteDisplayText(quoteText));
    layout->text = text();
    layout_ = std::move(layout);
    resize(width(), heightForWidth(width()));
}

const QuoteBand::Layout &QuoteBand::layoutAt(int width) const
{
    const QString content = text();
    if (!layout_ || !layout_->matches(content, font(), width))
        layout_ = layOut(content, width);
    return *layout_;
}

std::unique_ptr<QuoteBand::Layout> QuoteBand::layOut(const QString &content, int width) const
{
    auto layout = std::make_unique<Layout>();
    layout->text = content;
    layout->font = font();
    layout->width = width;
    if (content.size() > kMostQuoteChars || changesInWords(content) > kMostChangesInWords) {
        layout->overflowed = true;
        return layout;
    }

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
        // U+2029 ends a paragraph as a line end does; Qt would draw nothing for it.
        while (paragraphEnd < all.size() && all[paragraphEnd] != u'\r' && all[paragraphEnd] != u'\n'
               && all[paragraphEnd] != QChar::ParagraphSeparator)
            ++paragraphEnd;
        const QStringView line = all.sliced(paragraphStart, paragraphEnd - paragraphStart);
        paragraphStart = paragraphEnd + 1;

        direction = firstStrongDirection(line).value_or(direction);
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));

        qsizetype offset = 0;
        for (;;) {
            const std::optional<qsizetype> length = pieceLength(line.sliced(offset));
            if (!length || (*length == 0 && offset < line.size())) {
                layout->overflowed = true;
                break;
            }
            const bool lastPiece = offset + *length == line.size();
            Layout::Piece piece{.text = WholeItemsLayout(line.sliced(offset, *length), font(), this, option),
                                .paragraph = paragraph,
                                .offset = offset,
                                .direction = direction};

            qreal lastLineTop = bottom;
            piece.text.layout()->beginLayout();
            for (QTextLine textLine = piece.text.layout()->createLine(); textLine.isValid();
                 textLine = piece.text.layout()->createLine()) {
                textLine.setLineWidth(width);
                lastLineTop = bottom;
                bottom = std::ceil(bottom + leading);
                textLine.setPosition(QPointF(0, bottom));
                bottom += textLine.ascent() + textLine.descent();
                ++piece.lineCount;
                // A line cut short by the piece's end is at least this long.
                if (bottom > kLimit || textLine.textLength() > kMostLineChars) {
                    layout->overflowed = true;
                    break;
                }
            }
            piece.text.layout()->endLayout();
            if (layout->overflowed || lastPiece) {
                layout->pieces.push_back(std::move(piece));
                break;
            }
            // Lines of at most half a piece: a piece that is not a quote
            // line's last gives at least two.
            Q_ASSERT(piece.lineCount >= 2);
            bottom = lastLineTop;
            --piece.lineCount;
            offset += piece.text.layout()->lineAt(piece.lineCount).textStart();
            layout->pieces.push_back(std::move(piece));
        }
    }
    layout->bottom = bottom;
    return layout;
}

int QuoteBand::heightOf(const Layout &layout) const
{
    return std::max(int(std::ceil(layout.bottom)), fontMetrics().height());
}

std::vector<QuoteBand::PaintedLine> QuoteBand::paintedLines() const
{
    std::vector<PaintedLine> lines;
    const Layout &layout = layoutAt(contentsRect().width());
    for (const Layout::Piece &piece : layout.pieces) {
        for (int i = 0; i < piece.lineCount; ++i) {
            const QTextLine line = piece.text.layout()->lineAt(i);
            lines.push_back({piece.paragraph, int(piece.offset + line.textStart()), line.textLength(),
                             piece.direction, line.naturalTextRect().translated(contentsRect().topLeft())});
        }
    }
    return lines;
}

QList<QGlyphRun> QuoteBand::glyphRuns(int paragraph, int textStart, int textLength) const
{
    QList<QGlyphRun> runs;
    const Layout &layout = layoutAt(contentsRect().width());
    for (const Layout::Piece &piece : layout.pieces) {
        if (piece.paragraph != paragraph)
            continue;
        for (int i = 0; i < piece.lineCount; ++i) {
            const QTextLine line = piece.text.layout()->lineAt(i);
            const qsizetype lineStart = piece.offset + line.textStart();
            const qsizetype from = std::max<qsizetype>(textStart, lineStart);
            const qsizetype to = std::min<qsizetype>(textStart + textLength, lineStart + line.textLength());
            if (from < to)
                runs += line.glyphRuns(int(from - piece.offset), int(to - from));
        }
    }
    return runs;
}

bool QuoteBand::hasHeightForWidth() const
{
    return true;
}

int QuoteBand::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return heightOf(layoutAt(width - margins.left() - margins.right())) + margins.top() + margins.bottom();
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
    const Layout &layout = layoutAt(area.width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRectF exposed = event->rect();
    for (const Layout::Piece &piece : layout.pieces) {
        for (int i = 0; i < piece.lineCount; ++i) {
            const QTextLine line = piece.text.layout()->lineAt(i);
            const qreal top = area.top() + line.y();
            if (top > exposed.bottom() + 1 || top + line.height() < exposed.top())
                continue;
            line.draw(&painter, area.topLeft());
        }
    }
}

void QuoteBand::copyQuote() const
{
    QGuiApplication::clipboard()->setText(copiedQuoteText(text()));
}

void QuoteBand::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setFont(QApplication::font("QMenu"));
    QAction *copy = menu.addAction(QStringLiteral("&Copy"));
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, [this] { copyQuote(); });
    menu.exec(event->globalPos());
}

} // namespace quoteshow
