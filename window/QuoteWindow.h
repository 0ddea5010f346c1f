#pragma once
// The quote window: header, quote on a black band, and the OK button that
// ends the program. Built from what it shows and arranged while hidden;
// the caller shows it.

#include "quotes/Quote.h"
#include "window/Arrangement.h"
#include "window/HeaderFit.h"
#include "window/Twips.h"

#include <QMargins>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QKeyEvent;
class QPushButton;
class QScrollArea;

namespace quoteshow {

class HeaderLabel;
class QuoteBand;

class QuoteWindow : public QWidget {
    Q_OBJECT

public:
    // The window of `quote` from the file shown as `shownPath`, titled
    // `title`: the button right under the quote and the window sized to hold
    // it, fitted again to the frame once a window manager has framed it; on
    // a screen narrower than the window, at the screen's width. The arranged
    // size is also the least the user can give it. A screen reader hears the
    // header and the quote as it is shown.
    QuoteWindow(const QString &shownPath, const Quote &quote, const QString &title, QWidget *parent = nullptr);

    // False when no arrangement holds the quote: twip sums past single
    // precision. Such a window is not to be shown.
    bool isArranged() const { return arranged_; }

    // What a screen reader reads of the window as it appears: the whole
    // header and the quote as shown. A top-level widget's role tells screen
    // readers nothing, and they read loose labels only in dialogs.
    QString spokenDescription() const;

protected:
    bool event(QEvent *event) override;
    // Escape closes the window as its close box does; Ctrl+C copies the
    // quote; the keys that scroll a page scroll a band too tall to show whole.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The arrangement for a frame, and where the controls stand in it.
    struct Fit {
        ControlColumns columns;
        FittedHeader header;
        // How far the header grew below its stored height; the band and
        // all under it move down by as much.
        int headerGrowthPixels;
        // The quote's height at the band's width, or for a quote surely
        // taller than the tallest band, its least height; the arrangement's
        // band height is what shows of it.
        int bandHeight;
        WindowArrangement arrangement;
    };

    // Where the screen and a frame put the controls, before the quote's
    // height is known.
    struct Room {
        QRect screenArea;
        QRect availableArea;
        double devicePixelRatio;
        ControlColumns columns;
        int headerGrowthPixels;
        // What arrangedWindow() shows of any taller quote.
        int tallestBandPixels;
    };

    void setQuoteLines(const QStringList &lines, const Room &room);
    void onOkClicked();
    // None where twip sums pass single precision.
    std::optional<Room> roomFor(const QMargins &frame) const;
    std::optional<Fit> fitFor(const QMargins &frame) const;
    // The vertical scroll bar's width beside a band too tall to show whole.
    int scrollBarWidth() const;
    // False, the window left as it was, where the frame leaves no arrangement.
    bool fitToFrame(const QMargins &frame);
    void restoreArrangement();
    // The band in `box`, whole, or scrolled where the quote is taller.
    void placeBand(const QRect &box, int quoteHeightPixels);
    bool scrollBand(const QKeyEvent *event);
    void keepArrangedSize();

    TwipScale scale_;
    QuoteBand *const quoteBand_;
    HeaderLabel *const header_;
    QPushButton *const okButton_;
    bool arranged_ = false;
    // Set while maximised or full screen: the window's size is the user's.
    bool leftToUser_ = false;
    // Set from leaving maximised until the window's own frame is back.
    bool restoring_ = false;
    QMargins fittedFrame_;
    // The least height of the quote shown, at any width.
    int leastQuoteHeight_ = 0;
    // Holds the band only while the quote is too tall for the screen.
    QScrollArea *bandScroller_ = nullptr;
};

} // namespace quoteshow
