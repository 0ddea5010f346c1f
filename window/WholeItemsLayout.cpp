#include "window/WholeItemsLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace quoteshow {

namespace {

// The most characters Qt puts in one item.
constexpr qsizetype kQtItemChars = 4096;

// Where the runs that Qt itemizes must end so that none reaches its item
// limit: each run at most kQtItemChars long and ending on a cluster boundary,
// best after a blank (which changes nothing in the shaping on either side),
// else at the edge of a word (so that an Arabic or Indic word is shaped
// whole), else between clusters. Empty for a text too short to need any.
std::vector<qsizetype> itemRunEnds(QStringView text)
{
    std::vector<qsizetype> ends;
    if (text.size() <= kQtItemChars)
        return ends;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    const auto isAt = [](QTextBoundaryFinder &finder, qsizetype position) {
        finder.setPosition(position);
        return finder.isAtBoundary();
    };
    qsizetype start = 0;
    while (text.size() - start > kQtItemChars) {
        const qsizetype limit = start + kQtItemChars;
        const qsizetype halfway = start + kQtItemChars / 2;
        qsizetype end = 0;
        for (qsizetype p = limit; p > halfway && end == 0; --p) {
            if (text[p - 1] == u' ' && isAt(clusters, p))
                end = p;
        }
        for (qsizetype p = limit; p > start && end == 0; --p) {
            if (isAt(words, p) && isAt(clusters, p))
                end = p;
        }
        for (qsizetype p = limit; p > start && end == 0; --p) {
            if (isAt(clusters, p))
                end = p;
        }
        if (end == 0)
            end = limit;
        ends.push_back(end);
        start = end;
    }
    return ends;
}

// Characters that a text document turns into block or frame boundaries, or
// lays out as inline objects of its own; a piece holding one is laid out as
// plain text.
bool hasDocumentStructure(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::ObjectReplacementCharacter || u == 0xFDD0 || u == 0xFDD1)
            return true;
    }
    return false;
}

// A document's layout that lays out nothing: the band lays out the one block
// itself, and a document's own layout would lay it out again over the band's
// lines. It gives the document the band as its device, so that the text is
// sized for the band's screen as the plain layouts' is (Qt only reads the
// device's resolution).
class BandOnlyLayout : public QAbstractTextDocumentLayout {
public:
    BandOnlyLayout(QTextDocument *document, const QPaintDevice *device) : QAbstractTextDocumentLayout(document)
    {
        setPaintDevice(const_cast<QPaintDevice *>(device));
    }
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

} // namespace

WholeItemsLayout::WholeItemsLayout(QStringView text, const QFont &font, const QPaintDevice *device,
                                   const QTextOption &option)
{
    const std::vector<qsizetype> runEnds = itemRunEnds(text);
    if (runEnds.empty() || hasDocumentStructure(text)) {
        ownLayout_ = std::make_unique<QTextLayout>(text.toString(), font, device);
        layout_ = ownLayout_.get();
    } else {
        document_ = std::make_unique<QTextDocument>();
        document_->setUndoRedoEnabled(false);
        document_->setDocumentLayout(new BandOnlyLayout(document_.get(), device));
        document_->setDefaultFont(font);
        QTextCursor cursor(document_.get());
        qsizetype start = 0;
        int run = 0;
        for (qsizetype end : runEnds) {
            QTextCharFormat format;
            format.setProperty(QTextFormat::UserProperty, run++ % 2);
            cursor.insertText(text.sliced(start, end - start).toString(), format);
            start = end;
        }
        QTextCharFormat format;
        format.setProperty(QTextFormat::UserProperty, run % 2);
        cursor.insertText(text.sliced(start).toString(), format);
        layout_ = document_->firstBlock().layout();
    }
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
}

WholeItemsLayout::WholeItemsLayout(WholeItemsLayout &&) noexcept = default;
WholeItemsLayout &WholeItemsLayout::operator=(WholeItemsLayout &&) noexcept = default;
WholeItemsLayout::~WholeItemsLayout() = default;

} // namespace quoteshow
