#include "window/QuoteBand.h"

#include "quotes/Failure.h"
#include "text/CodePoints.h"
#include "text/QuoteBounds.h"
#include "text/QuoteText.h"
#include "window/WholeItemsLayout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quoteshow {

namespace {

// The direction of a line of the quote from its first strong character,
// ignoring isolated runs; none when it has no strong character.
std::optional<Qt::LayoutDirection> firstStrongDirection(QStringView text)
{
    int isolates = 0;
    for (const CodePoint c : CodePoints(text)) {
        switch (QChar::direction(c.value)) {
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

// True when `text` holds a combining mark, which may stack past the font's
// ascent or descent; other text stays within them.
bool hasMarks(QStringView text)
{
    for (const CodePoint c : CodePoints(text)) {
        const QChar::Category category = QChar::category(c.value);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
            return true;
    }
    return false;
}

// Where a laid-out line's glyphs put ink, in the layout's coordinates.
QRectF inkOf(const QTextLine &line)
{
    QRectF ink;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            ink |= font.boundingRect(glyphs.at(i)).translated(positions.at(i));
    }
    return ink;
}

// What a QLabel of the quote's plain text tells screen readers: a read-only
// static text named by its text, with no image.
class BandAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit BandAccessible(QuoteBand *band) : QAccessibleWidget(band, QAccessible::StaticText) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = static_cast<const QuoteBand *>(widget())->text();
        }
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString imageDescription() const override { return widget()->toolTip(); }
    QSize imageSize() const override { return {}; }
    QPoint imagePosition() const override { return {}; }
};

QAccessibleInterface *bandAccessible(const QString &, QObject *object)
{
    if (auto *band = dynamic_cast<QuoteBand *>(object))
        return new BandAccessible(band);
    return nullptr;
}

} // namespace

struct QuoteBand::Layout {
    // Which quote it lays out, by the band's count of quotes set: comparing
    // the lines themselves would read the whole quote at every paint.
    quint64 generation = 0;
    QFont font;
    int width = -1;
    // Bottom of the last line, before rounding up to whole pixels.
    qreal bottom = 0;
    // Whole pixels above the first line and below the last for marks whose
    // ink reaches past the font's ascent or descent; every line is drawn
    // `inkAbove` lower.
    int inkAbove = 0;
    int inkBelow = 0;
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
        // Bottom of its last line: pieces stand in order down the band.
        qreal bottom = 0;
    };
    std::vector<Piece> pieces;

    bool matches(quint64 generation_, const QFont &font_, int width_) const
    {
        return width == width_ && generation == generation_ && font == font_;
    }
};

QuoteBand::QuoteBand(QWidget *parent) : QWidget(parent)
{
    // Once for every band: Qt asks its factories for each object's interface.
    static const bool accessibleAsLabel = (QAccessible::installFactory(bandAccessible), true);
    Q_UNUSED(accessibleAsLabel);
}

QuoteBand::~QuoteBand() = default;

void QuoteBand::setQuote(const QStringList &lines, int layoutWidth)
{
    // The bounds come before any layout: a quote past them may take seconds.
    if (!withinQuoteBounds(lines))
        raiseFailure(ErrorCodes::Overflow);
    const QMargins margins = contentsMargins();
    const int width = layoutWidth < 0 ? this->width() : layoutWidth;
    std::unique_ptr<Layout> layout =
        layOut(lines, layoutWidth < 0 ? contentsRect().width() : layoutWidth - margins.left() - margins.right());
    if (layout->overflowed)
        raiseFailure(ErrorCodes::Overflow);
    lines_ = lines;
    text_.reset();
    layout->generation = ++generation_;
    layout_ = std::move(layout);
    otherLayout_.reset();
    resize(this->width(), heightForWidth(width));
    update();
    // Screen readers are told of the new name, as a label tells them of new text.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString QuoteBand::text() const
{
    if (!text_) {
        QStringList shown;
        shown.reserve(lines_.size());
        for (const QString &line : lines_)
            shown.append(shownQuoteLine(line));
        text_ = shown.join(u'\n');
    }
    return *text_;
}

int QuoteBand::leastHeightFor(const QStringList &lines) const
{
    // Each laid-out line takes at least the face's ascent and descent, and
    // stands the leading below the one before (rounded up to a whole pixel).
    const QFontMetricsF metrics(font(), this);
    const qreal leastStep = metrics.ascent() + metrics.descent() + std::min<qreal>(metrics.leading(), 0);
    const QMargins margins = contentsMargins();
    const qreal shown = qreal(shownLines(lines));
    return int(std::min<qreal>(std::floor(shown * leastStep), QWIDGETSIZE_MAX)) + margins.top() + margins.bottom();
}

QList<int> QuoteBand::laidOutWidths() const
{
    const QMargins margins = contentsMargins();
    QList<int> widths;
    for (const Layout *layout : {layout_.get(), otherLayout_.get()}) {
        if (layout)
            widths.append(layout->width + margins.left() + margins.right());
    }
    return widths;
}

const QuoteBand::Layout &QuoteBand::layoutAt(int width) const
{
    if (layout_ && layout_->matches(generation_, font(), width))
        return *layout_;
    // The window asks for two widths in turn: the band's own, to see whether
    // the quote fits, and, where it does not, that less the scroll bar.
    std::swap(layout_, otherLayout_);
    if (!layout_ || !layout_->matches(generation_, font(), width)) {
        layout_ = layOut(lines_, width);
        layout_->generation = generation_;
    }
    return *layout_;
}

std::unique_ptr<QuoteBand::Layout> QuoteBand::layOut(const QStringList &lines, int width) const
{
    auto layout = std::make_unique<Layout>();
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
    // The band scrolls, so no window need hold it whole; a widget is never
    // taller than this, and a taller band would be cut off.
    constexpr qreal kTallestBand = QWIDGETSIZE_MAX;

    qreal bottom = -leading;
    // As in Pango, a line without a strong character takes the direction of
    // the line before it; the first such lines are left-to-right.
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // Whether the first and the last line hold combining marks, seen while
    // their text is at hand.
    bool firstLineHasMarks = false;
    bool lastLineHasMarks = false;
    const auto keep = [&](Layout::Piece &&piece, QStringView pieceText) {
        const auto hasMarksAt = [&](int index) {
            const QTextLine textLine = piece.text.layout()->lineAt(index);
            return hasMarks(pieceText.sliced(textLine.textStart(), textLine.textLength()));
        };
        if (piece.lineCount > 0) {
            if (layout->pieces.empty())
                firstLineHasMarks = hasMarksAt(0);
            lastLineHasMarks = hasMarksAt(piece.lineCount - 1);
        }
        piece.bottom = bottom;
        layout->pieces.push_back(std::move(piece));
    };
    // A quote of no lines shows as a blank one.
    static const QStringList blankQuote{QString()};
    int paragraph = 0;
    for (const QString &quoteLine : lines.isEmpty() ? blankQuote : lines) {
        const QString shown = shownQuoteLine(quoteLine);
        const QStringView all(shown);
        qsizetype paragraphStart = 0;
        for (; paragraphStart <= all.size() && !layout->overflowed; ++paragraph) {
            // A line feed, carriage return or U+2029 inside a line of the quote
            // starts a paragraph as its end does; Qt would draw nothing for them.
            qsizetype paragraphEnd = paragraphStart;
            while (paragraphEnd < all.size() && all[paragraphEnd] != u'\n' && all[paragraphEnd] != u'\r'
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
                    if (bottom > kTallestBand || textLine.textLength() > kMostLineChars) {
                        layout->overflowed = true;
                        break;
                    }
                }
                piece.text.layout()->endLayout();
                if (layout->overflowed || lastPiece) {
                    keep(std::move(piece), line.sliced(offset, *length));
                    break;
                }
                // Lines of at most half a piece: a piece that is not a quote
                // line's last gives at least two.
                Q_ASSERT(piece.lineCount >= 2);
                bottom = lastLineTop;
                --piece.lineCount;
                const qsizetype pieceStart = offset;
                offset += piece.text.layout()->lineAt(piece.lineCount).textStart();
                keep(std::move(piece), line.sliced(pieceStart, *length));
            }
        }
        if (layout->overflowed)
            break;
    }
    layout->bottom = bottom;
    if (!layout->overflowed && firstLineHasMarks) {
        const QTextLine first = layout->pieces.front().text.layout()->lineAt(0);
        layout->inkAbove = std::max(0, int(std::ceil(first.y() - inkOf(first).top())));
    }
    if (!layout->overflowed && lastLineHasMarks) {
        const Layout::Piece &piece = layout->pieces.back();
        const QTextLine last = piece.text.layout()->lineAt(piece.lineCount - 1);
        layout->inkBelow = std::max(0, int(std::ceil(inkOf(last).bottom() - (last.y() + last.height()))));
    }
    return layout;
}

int QuoteBand::heightOf(const Layout &layout) const
{
    return std::max(int(std::ceil(layout.bottom)), fontMetrics().height()) + layout.inkAbove + layout.inkBelow;
}

std::vector<QuoteBand::PaintedLine> QuoteBand::paintedLines() const
{
    std::vector<PaintedLine> lines;
    const Layout &layout = layoutAt(contentsRect().width());
    for (const Layout::Piece &piece : layout.pieces) {
        for (int i = 0; i < piece.lineCount; ++i) {
            const QTextLine line = piece.text.layout()->lineAt(i);
            lines.push_back({piece.paragraph, int(piece.offset + line.textStart()), line.textLength(),
                             piece.direction,
                             line.naturalTextRect().translated(contentsRect().topLeft() + QPoint(0, layout.inkAbove))});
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
    const Layout &layout = layoutAt(contentsRect().width());
    const QRect area = contentsRect().translated(0, layout.inkAbove);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRectF exposed = event->rect();
    // Only the lines in the exposed part, found by bisection: a band of
    // thousands of lines scrolls as lightly as a short one.
    const auto firstExposed =
        std::partition_point(layout.pieces.begin(), layout.pieces.end(), [&](const Layout::Piece &piece) {
            return area.top() + piece.bottom < exposed.top();
        });
    for (auto piece = firstExposed; piece != layout.pieces.end(); ++piece) {
        for (int i = 0; i < piece->lineCount; ++i) {
            const QTextLine line = piece->text.layout()->lineAt(i);
            const qreal top = area.top() + line.y();
            if (top > exposed.bottom() + 1)
                return;
            if (top + line.height() < exposed.top())
                continue;
            line.draw(&painter, area.topLeft());
        }
    }
}

void QuoteBand::copyQuote() const
{
    QGuiApplication::clipboard()->setText(copiedQuoteText(lines_));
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
