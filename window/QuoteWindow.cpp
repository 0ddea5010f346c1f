#include "window/QuoteWindow.h"

#include "window/Arrangement.h"
#include "window/FontChoice.h"
#include "window/HeaderLabel.h"
#include "window/QuoteBand.h"
#include "window/ScreenOf.h"
#include "window/StoredLayout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

namespace quoteshow {

namespace {

// OK, which leaves Up and Down to the window, where they scroll a band too
// tall to show whole; a push button would take them to move the focus.
class OkButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && event->modifiers() == Qt::NoModifier) {
            event->ignore();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// The window as Qt gives it to screen readers, its description built only
// when one asks for it.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QuoteWindow *window) : QAccessibleWidget(window) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return static_cast<const QuoteWindow *>(widget())->spokenDescription();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *windowAccessible(const QString &, QObject *object)
{
    if (auto *window = qobject_cast<QuoteWindow *>(object))
        return new WindowAccessible(window);
    return nullptr;
}

} // namespace

using namespace StoredLayout;

QuoteWindow::QuoteWindow(const QString &shownPath, const Quote &quote, const QString &title, QWidget *parent)
    : QWidget(parent),
      scale_(TwipScale::forScreen(QGuiApplication::primaryScreen())),
      quoteBand_(new QuoteBand(this)),
      header_(new HeaderLabel(shownPath, quote.number, scale_.pixels(kHeaderTwips).height(), this)),
      okButton_(new OkButton(this))
{
    // Once for every window: Qt asks its factories for each object's interface.
    static const bool describedOnRequest = (QAccessible::installFactory(windowAccessible), true);
    Q_UNUSED(describedOnRequest);
    // Tools and tests find the window and its controls by these object names.
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(title);
    setFont(fontFor(kWindowFont));
    const QRect client = scale_.pixels(kWindowClientTwips);
    resize(client.size());

    quoteBand_->setObjectName(QStringLiteral("Label1"));
    quoteBand_->setFont(fontFor(kQuoteFont));
    quoteBand_->setAutoFillBackground(true);
    QPalette quotePalette = quoteBand_->palette();
    quotePalette.setColor(QPalette::Window, QColor(0, 0, 0));
    quotePalette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    quoteBand_->setPalette(quotePalette);
    quoteBand_->setGeometry(scale_.pixels(kQuoteBandTwips));

    header_->setGeometry(scale_.pixels(kHeaderTwips));

    okButton_->setObjectName(QStringLiteral("btnAck"));
    okButton_->setText(QStringLiteral("OK"));
    okButton_->setFont(fontFor(kOkButtonFont));
    okButton_->setGeometry(scale_.pixels(kOkButtonTwips));
    // Enter presses the button as Space does.
    okButton_->setAutoDefault(true);
    okButton_->setDefault(true);
    okButton_->setFocus(Qt::OtherFocusReason);
    connect(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });

    // Until a window manager frames the window, it is arranged unframed.
    const std::optional<Room> room = roomFor(fittedFrame_);
    if (!room)
        return;
    setQuoteLines(quote.lines, *room);
    arranged_ = fitToFrame(fittedFrame_);
}

void QuoteWindow::setQuoteLines(const QStringList &lines, const Room &room)
{
    // A quote surely taller than any band the screen allows scrolls: laid
    // out at once at the width the scroll bar leaves, it is laid out once.
    // Laying out thousands of lines takes a second in a face that lacks
    // their script.
    const int leastHeight = quoteBand_->leastHeightFor(lines);
    if (leastHeight > room.tallestBandPixels)
        quoteBand_->setQuote(lines, room.columns.bandWidth - scrollBarWidth());
    else
        quoteBand_->setQuote(lines);
    leastQuoteHeight_ = leastHeight;
}

QString QuoteWindow::spokenDescription() const
{
    return header_->accessibleName() + u'\n' + quoteBand_->text();
}

bool QuoteWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The frame is known only once a window manager has framed the window:
    // the arrangement is fitted to it then, and again whenever the window
    // comes back from maximised or full screen. A frame or a screen that
    // leaves no arrangement keeps the one the window has.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        if (!arranged_ || !windowHandle())
            break;
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            leftToUser_ = true;
        } else if (leftToUser_ && event->type() == QEvent::WindowStateChange) {
            // Back from maximised: the arranged size and place again, for
            // the frame it had then. Until that frame is reported again,
            // the one reported is the maximised window's.
            leftToUser_ = false;
            restoring_ = true;
            restoreArrangement();
        } else if (restoring_) {
            restoring_ = windowHandle()->frameMargins() != fittedFrame_;
        } else if (windowHandle()->frameMargins() != fittedFrame_) {
            fitToFrame(windowHandle()->frameMargins());
        } else if (event->type() == QEvent::Resize) {
            keepArrangedSize();
        }
        break;
    default:
        break;
    }
    return handled;
}

void QuoteWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        quoteBand_->copyQuote();
        return;
    }
    if (scrollBand(event))
        return;
    QWidget::keyPressEvent(event);
}

bool QuoteWindow::scrollBand(const QKeyEvent *event)
{
    static constexpr struct {
        int key;
        QAbstractSlider::SliderAction action;
    } kScrollKeys[] = {
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},   {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub}, {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},     {Qt::Key_End, QAbstractSlider::SliderToMaximum},
    };
    if (!bandScroller_ || event->modifiers() != Qt::NoModifier)
        return false;
    for (const auto &[key, action] : kScrollKeys) {
        if (event->key() == key) {
            bandScroller_->verticalScrollBar()->triggerAction(action);
            return true;
        }
    }
    return false;
}

void QuoteWindow::placeBand(const QRect &box, int quoteHeightPixels)
{
    if (box.height() >= quoteHeightPixels) {
        if (bandScroller_) {
            bandScroller_->takeWidget();
            quoteBand_->setParent(this);
            quoteBand_->show();
            delete bandScroller_;
            bandScroller_ = nullptr;
        }
        quoteBand_->setGeometry(box.x(), box.y(), box.width(), quoteHeightPixels);
        return;
    }
    if (!bandScroller_) {
        bandScroller_ = new QScrollArea(this);
        bandScroller_->setObjectName(QStringLiteral("Label1Scroller"));
        bandScroller_->setFrameShape(QFrame::NoFrame);
        // OK keeps the focus: the window passes the scrolling keys on.
        bandScroller_->setFocusPolicy(Qt::NoFocus);
        bandScroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        bandScroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        bandScroller_->viewport()->setPalette(quoteBand_->palette());
        bandScroller_->viewport()->setAutoFillBackground(true);
        // Narrowed before the scroller asks for its size, which it would
        // otherwise lay out at the width it is about to leave.
        quoteBand_->resize(box.width() - scrollBarWidth(), quoteBand_->height());
        bandScroller_->setWidget(quoteBand_);
        bandScroller_->verticalScrollBar()->setSingleStep(quoteBand_->fontMetrics().lineSpacing());
        bandScroller_->show();
    }
    bandScroller_->setGeometry(box);
    const int contentWidth = box.width() - scrollBarWidth();
    quoteBand_->resize(contentWidth, quoteBand_->heightForWidth(contentWidth));
}

int QuoteWindow::scrollBarWidth() const
{
    if (bandScroller_)
        return bandScroller_->verticalScrollBar()->sizeHint().width();
    // Before the band scrolls, one such bar in this window's style.
    const QScrollBar bar(Qt::Vertical);
    return bar.sizeHint().width();
}

std::optional<QuoteWindow::Room> QuoteWindow::roomFor(const QMargins &frame) const
{
    const QScreen *screen = screenOf(this);
    const QRect screenArea = screen ? screen->geometry() : QRect();
    const QRect availableArea = screen ? screen->availableGeometry() : QRect();
    const double devicePixelRatio =
        windowHandle() ? windowHandle()->devicePixelRatio() : (screen ? screen->devicePixelRatio() : 1.0);
    const ControlColumns columns =
        columnsFor(scale_, arrangedClientWidth(scale_, frame, screenArea, availableArea, devicePixelRatio));
    const int headerGrowth =
        std::max(0, header_->fittedTo(columns.headerWidth).heightPixels - scale_.pixels(kHeaderTwips).height());
    const std::optional<int> tallest =
        tallestBandPixels(scale_, frame, screenArea, availableArea, devicePixelRatio, headerGrowth);
    if (!tallest)
        return std::nullopt;
    return Room{screenArea, availableArea, devicePixelRatio, columns, headerGrowth, *tallest};
}

std::optional<QuoteWindow::Fit> QuoteWindow::fitFor(const QMargins &frame) const
{
    const std::optional<Room> room = roomFor(frame);
    if (!room)
        return std::nullopt;
    // A quote surely taller than the tallest band is arranged alike at any
    // height past it: its least height spares a lay-out at the band's width.
    const int bandHeight = leastQuoteHeight_ > room->tallestBandPixels
                               ? leastQuoteHeight_
                               : quoteBand_->heightForWidth(room->columns.bandWidth);
    const std::optional<WindowArrangement> arrangement =
        arrangedWindow(scale_, bandHeight, frame, room->screenArea, room->availableArea, room->devicePixelRatio,
                       room->headerGrowthPixels);
    if (!arrangement)
        return std::nullopt;
    return Fit{room->columns, header_->fittedTo(room->columns.headerWidth), room->headerGrowthPixels, bandHeight,
               *arrangement};
}

bool QuoteWindow::fitToFrame(const QMargins &frame)
{
    // Worked out in full before anything moves.
    const std::optional<Fit> fit = fitFor(frame);
    if (!fit)
        return false;
    fittedFrame_ = frame;
    const QRect storedBand = scale_.pixels(kQuoteBandTwips);
    placeBand(QRect(fit->columns.bandLeft, storedBand.y() + fit->headerGrowthPixels, fit->columns.bandWidth,
                    fit->arrangement.bandHeightPixels),
              fit->bandHeight);
    header_->showFitted(QRect(fit->columns.headerLeft, header_->y(), fit->columns.headerWidth, header_->height()),
                        fit->header);
    okButton_->move(fit->columns.buttonLeft, fit->arrangement.buttonTopPixels);
    // Never smaller by hand than arranged.
    setMinimumSize(fit->arrangement.clientPixels);
    resize(fit->arrangement.clientPixels);
    // The frame's corner: a window manager that frames the window later
    // keeps that corner and moves the client area, which brings the next fit.
    move(fit->arrangement.framePositionPixels);
    return true;
}

void QuoteWindow::keepArrangedSize()
{
    // A window manager keeps to the least size the window asks for; without
    // one, a resize from outside is undone here.
    const QSize least = minimumSize();
    if (width() < least.width() || height() < least.height())
        resize(size().expandedTo(least));
}

void QuoteWindow::restoreArrangement()
{
    // The client area's own place: move() would convert the frame's corner
    // with the frame last reported, which may still be the maximised one.
    // A screen that no longer holds the quote leaves the size it is given.
    const std::optional<Fit> fit = fitFor(fittedFrame_);
    if (!fit)
        return;
    setGeometry(QRect(fit->arrangement.framePositionPixels + QPoint(fittedFrame_.left(), fittedFrame_.top()),
                      fit->arrangement.clientPixels));
}

void QuoteWindow::onOkClicked()
{
    QCoreApplication::exit(0);
}

} // namespace quoteshow
