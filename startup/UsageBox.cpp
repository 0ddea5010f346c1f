/*
 * Builds the usage box: the text in a word-wrapping label inside a frameless scroll area, with an
 * OK button box below it. The box is sized and centred when it shows, and again when a window
 * manager's frame changes its margins. fitWithin takes the width from the longest line, capped by
 * the room left after the frame. It takes the height the label needs at that width and falls back
 * to the room's height plus a scroll bar when the text is taller.
 */
#include "startup/UsageBox.h"

#include "startup/FailureBox.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace quoteshow {

UsageBox::UsageBox(const QString &caption, const QString &text)
    : text_(text),
      label_(new QLabel),
      scrollArea_(new QScrollArea),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok))
{
    setWindowTitle(caption);
    // Plain text, so that the usage is never read as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setText(text);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text on the box's own background, as a message box shows it.
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setBackgroundRole(QPalette::Window);
    // A resizable widget makes the label follow the viewport's width, which is what lets it wrap.
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setWidget(label_);
    buttons_->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scrollArea_, 1);
    layout->addWidget(buttons_);
    QPushButton *ok = buttons_->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setFocus();
}

void UsageBox::fitWithin(const QRect &availablePixels, const QMargins &framePixels)
{
    // Kept so that event() can tell when the frame has changed since this fitting.
    fittedFrame_ = framePixels;
    fitted_ = true;
    // At least one pixel, so a frame wider or taller than the area never gives a negative room.
    const int roomWidth = std::max(1, availablePixels.width() - framePixels.left() - framePixels.right());
    const int roomHeight = std::max(1, availablePixels.height() - framePixels.top() - framePixels.bottom());
    const QMargins margins = layout()->contentsMargins();
    const int aside = margins.left() + margins.right();
    const int scrollBar = scrollArea_->verticalScrollBar()->sizeHint().width();

    // As wide as the longest line where there is room; OK is never cut.
    const QFontMetrics metrics(label_->font());
    int widest = 0;
    for (const QString &line : text_.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins labelMargins = label_->contentsMargins();
    const int labelAside = labelMargins.left() + labelMargins.right() + 2 * label_->margin();
    // One pixel more than the widest line: advances are rounded.
    int width = std::max(widest + 1 + labelAside, buttons_->sizeHint().width()) + aside;
    const auto heightAt = [&](int boxWidth) {
        // The label's height at the width left once the layout margins are taken off, plus the
        // spacing, the buttons and the margins.
        return margins.top() + label_->heightForWidth(boxWidth - aside) + layout()->spacing()
               + buttons_->sizeHint().height() + margins.bottom();
    };
    width = std::min(width, roomWidth);
    int height = heightAt(width);
    // In a room of 600 by 400, width 423 with a computed height of 520 gives a width of min(423 +
    // 17, 600) = 440 for a 17-pixel scroll bar, and a height of 400.
    if (height > roomHeight) {
        // Scrolled: the scroll bar takes its place beside the text, which
        // keeps its width where there is room.
        width = std::min(width + scrollBar, roomWidth);
        height = roomHeight;
    }
    // A fixed size keeps the user and the layout from growing the box past what was fitted.
    setFixedSize(width, height);
    centreWithin(*this, size(), availablePixels, framePixels);
}

void UsageBox::fitToScreen()
{
    // Without a screen nothing is fitted.
    if (const QScreen *shownOn = screen())
        fitWithin(shownOn->availableGeometry(), windowHandle() ? windowHandle()->frameMargins() : QMargins());
}

void UsageBox::showEvent(QShowEvent *event)
{
    // The dialog's own show handling runs first, then the box is fitted.
    QDialog::showEvent(event);
    fitToScreen();
}

bool UsageBox::event(QEvent *event)
{
    // The dialog handles the event first, and its result is passed on unchanged.
    const bool handled = QDialog::event(event);
    // A window manager frames the box after it is shown: fitted again then.
    if (fitted_ && framedAnew(*this, *event, fittedFrame_))
        fitToScreen();
    return handled;
}

void UsageBox::keyPressEvent(QKeyEvent *event)
{
    // Other keys, Enter and Escape among them, still reach the dialog.
    if (!event->matches(QKeySequence::Copy)) {
        QDialog::keyPressEvent(event);
        return;
    }
    copyBox(*this, text_, buttons_->buttons());
    event->accept();
}

} // namespace quoteshow
