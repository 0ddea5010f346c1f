/*
 * Supplies what the failure and usage boxes share: the text Ctrl+C copies, laid out between rules,
 * and placement centred in an available area. BoxFitting gives a dialog its caption and a default
 * OK button that accepts it. It also keeps the frame margins the box was last fitted for (set
 * through fittingFor), so that a later move or resize that brings other margins makes handled()
 * fit the box again. A box must call fittingFor from its fitWithin, or no refit ever happens.
 */
#include "startup/FittedBox.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace quoteshow {

// Mnemonic ampersands are dropped and each button text is followed by three blanks; title "T",
// text "Hi" and buttons {"&OK"} give rule, "T", rule, "Hi", rule, "OK   ", rule, each on its own
// line.
QString copiedBoxText(const QString &title, const QString &text, const QStringList &buttonTexts)
{
    const QString rule = QStringLiteral("---------------------------\n");
    QString copied = rule + title + u'\n' + rule + text + u'\n' + rule;
    for (const QString &button : buttonTexts)
        copied += QString(button).remove(u'&') + QStringLiteral("   ");
    return copied + u'\n' + rule;
}

void centreWithin(QWidget &box, QSize boxSize, const QRect &availablePixels, const QMargins &framePixels)
{
    const QSize outer = boxSize.grownBy(framePixels);
    // The frame is counted in the centred size, and std::max keeps the position from going past
    // the area's top-left corner; an area at x 0 and 800 wide with an outer width of 1000 gives
    // (800 - 1000) / 2 = -100, so x becomes 0.
    box.move(std::max(availablePixels.x(), availablePixels.x() + (availablePixels.width() - outer.width()) / 2),
             std::max(availablePixels.y(), availablePixels.y() + (availablePixels.height() - outer.height()) / 2));
}

// ok_ is taken from buttons_ in the initializer list, which works only because buttons_ is
// declared before ok_; the button box is made without a parent, for the box to place.
BoxFitting::BoxFitting(QDialog &box, const QString &caption, const QString &copiedText)
    : copiedText_(copiedText),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok)),
      ok_(buttons_->button(QDialogButtonBox::Ok))
{
    box.setWindowTitle(caption);
    buttons_->setCenterButtons(box.style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, &box));
    ok_->setDefault(true);
    QObject::connect(ok_, &QAbstractButton::clicked, &box, &QDialog::accept);
}

QMargins BoxFitting::frameOf(const QWidget &box)
{
    // Before the native window exists there is no handle, so the frame counts as zero margins.
    return box.windowHandle() ? box.windowHandle()->frameMargins() : QMargins();
}

bool BoxFitting::framedAnew(const QWidget &box, const QEvent *event) const
{
    // Only a move or resize after the first fitting counts, and only when the frame margins now
    // differ from the ones fitted for.
    return fitted_ && box.windowHandle() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
           && box.windowHandle()->frameMargins() != fittedFrame_;
}

bool BoxFitting::copied(const QDialog &box, QKeyEvent *event) const
{
    // Any other key gives false, so that the caller passes it on to the dialog's own handling.
    if (!event->matches(QKeySequence::Copy))
        return false;
    // Only the OK button's text is listed as a button.
    QGuiApplication::clipboard()->setText(copiedBoxText(box.windowTitle(), copiedText_, {ok_->text()}));
    event->accept();
    return true;
}

} // namespace quoteshow
