#include "startup/FittedBox.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace quoteshow {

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
    box.move(std::max(availablePixels.x(), availablePixels.x() + (availablePixels.width() - outer.width()) / 2),
             std::max(availablePixels.y(), availablePixels.y() + (availablePixels.height() - outer.height()) / 2));
}

FittedBox::FittedBox(const QString &caption, const QString &copiedText, Qt::WindowFlags flags)
    : QDialog(nullptr, flags),
      copiedText_(copiedText),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok)),
      ok_(buttons_->button(QDialogButtonBox::Ok))
{
    setWindowTitle(caption);
    buttons_->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    ok_->setDefault(true);
    connect(ok_, &QAbstractButton::clicked, this, &QDialog::accept);
}

void FittedBox::fit(const QRect &availablePixels, const QMargins &framePixels)
{
    centreWithin(*this, size(), availablePixels, framePixels);
}

void FittedBox::fitWithin(const QRect &availablePixels, const QMargins &framePixels)
{
    fittedFrame_ = framePixels;
    fitted_ = true;
    fit(availablePixels, framePixels);
}

void FittedBox::fitToScreen()
{
    if (const QScreen *shownOn = screen())
        fitWithin(shownOn->availableGeometry(), windowHandle() ? windowHandle()->frameMargins() : QMargins());
}

void FittedBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitToScreen();
}

bool FittedBox::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // A window manager frames the box after it is shown: fitted again then.
    if (fitted_ && windowHandle() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && windowHandle()->frameMargins() != fittedFrame_)
        fitToScreen();
    return handled;
}

void FittedBox::keyPressEvent(QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Copy)) {
        QDialog::keyPressEvent(event);
        return;
    }
    QGuiApplication::clipboard()->setText(copiedBoxText(windowTitle(), copiedText_, {ok_->text()}));
    event->accept();
}

} // namespace quoteshow
