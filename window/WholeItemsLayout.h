#pragma once
// For Qt 6.4, whose text engine cuts the items it shapes every 4,096
// characters wherever that falls: inside a surrogate pair, a cluster or an
// Arabic word. A Qt that keeps such items whole makes this unit unneeded: the
// band then lays out each piece with a plain QTextLayout.

#include <QStringView>
#include <QTextLayout>

#include <memory>

class QFont;
class QPaintDevice;
class QTextDocument;
class QTextOption;

namespace quoteshow {

// A text laid out so that the items Qt shapes end only where nothing is cut:
// after a blank, else at the edge of a word, else between clusters. A text
// longer than an item becomes the one block of a document, in format runs
// that end there, since Qt itemizes each format run of a document on its own.
class WholeItemsLayout {
public:
    WholeItemsLayout(QStringView text, const QFont &font, const QPaintDevice *device, const QTextOption &option);
    WholeItemsLayout(WholeItemsLayout &&) noexcept;
    WholeItemsLayout &operator=(WholeItemsLayout &&) noexcept;
    ~WholeItemsLayout();

    QTextLayout *layout() const { return layout_; }

private:
    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<QTextLayout> ownLayout_;
    QTextLayout *layout_ = nullptr;
};

} // namespace quoteshow
