#include "startup/FailureBox.h"

#include "text/FailureMessage.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <ranges>

namespace quoteshow {

namespace {

QString withoutIsolates(QString text)
{
    text.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
    return text;
}

// The least n in [low, high] for which fits(n) holds, fits growing with n;
// high + 1 when none does.
template <typename Fits>
int leastFitting(int low, int high, const Fits &fits)
{
    const auto counts = std::views::iota(low, high + 1);
    return low + int(std::ranges::partition_point(counts, [&](int n) { return !fits(n); }) - counts.begin());
}

} // namespace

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

bool framedAnew(const QWidget &box, const QEvent &event, const QMargins &fittedFrame)
{
    return box.windowHandle() && (event.type() == QEvent::Move || event.type() == QEvent::Resize)
           && box.windowHandle()->frameMargins() != fittedFrame;
}

void copyBox(const QWidget &box, const QString &text, const QList<QAbstractButton *> &buttons)
{
    QStringList buttonTexts;
    for (const QAbstractButton *button : buttons)
        buttonTexts.append(button->text());
    QGuiApplication::clipboard()->setText(copiedBoxText(box.windowTitle(), text, buttonTexts));
}

FailureBox::FailureBox(const QString &caption, const Failure &failure, const QuotePath &quotePath)
    : QMessageBox(QMessageBox::NoIcon, caption, QString(), QMessageBox::Ok),
      failure_(failure),
      quotePath_(quotePath)
{
    const QString message = failureMessage(failure, quotePath);
    copiedText_ = withoutIsolates(message);
    // A path such as "<b>x" is shown as typed, never as markup.
    setTextFormat(Qt::PlainText);
    setText(shownFailureMessage(failure, quotePath));
    // Screen readers hear the whole message, without the break opportunities.
    if (QLabel *label = messageLabel())
        label->setAccessibleName(message);
}

QLabel *FailureBox::messageLabel() const
{
    return findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
}

void FailureBox::fitWithin(const QRect &availablePixels, const QMargins &framePixels)
{
    QLabel *label = messageLabel();
    if (!label || !layout())
        return;
    fittedFrame_ = framePixels;
    fitted_ = true;
    const int roomWidth = std::max(1, availablePixels.width() - framePixels.left() - framePixels.right());
    const int roomHeight = availablePixels.height() - framePixels.top() - framePixels.bottom();
    // As QMessageBox works out its height.
    const auto heightAt = [&](int width) {
        return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                             : layout()->totalMinimumSize().height();
    };

    // The text set on the label itself, which keeps the wrapping chosen
    // here (QMessageBox::setText would undo it).
    const QString whole = shownFailureMessage(failure_, quotePath_);
    if (label->text() != whole)
        label->setText(whole);
    QSize size(width(), heightAt(width()));
    if (size.width() > roomWidth || size.height() > roomHeight) {
        label->setWordWrap(true);
        const int least = std::min(size.width(), roomWidth);
        int width = leastFitting(least, roomWidth, [&](int w) { return heightAt(w) <= roomHeight; });
        if (width > roomWidth) {
            // Too long even at the screen's width: whole names leave the
            // path's middle, as many as must.
            width = roomWidth;
            const int names = int(namesInMessage(failure_, quotePath_));
            if (names > 1) {
                const auto keeping = [&](int kept) { return shownFailureMessage(failure_, quotePath_, kept); };
                const int dropped = std::min(leastFitting(1, names - 1, [&](int n) {
                    label->setText(keeping(names - n));
                    return heightAt(width) <= roomHeight;
                }), names - 1);
                label->setText(keeping(names - dropped));
            }
        }
        size = QSize(width, heightAt(width));
        setFixedSize(size);
    }
    centreWithin(*this, size, availablePixels, framePixels);
}

void FailureBox::fitToScreen()
{
    if (const QScreen *shownOn = screen())
        fitWithin(shownOn->availableGeometry(), windowHandle() ? windowHandle()->frameMargins() : QMargins());
}

void FailureBox::showEvent(QShowEvent *event)
{
    // QMessageBox sizes itself for the whole message as it shows.
    QMessageBox::showEvent(event);
    fitToScreen();
}

bool FailureBox::event(QEvent *event)
{
    // QMessageBox sizes itself anew on every layout request, which would undo
    // the fit; the layout itself has seen the request already.
    if (fitted_ && event->type() == QEvent::LayoutRequest)
        return QDialog::event(event);
    const bool handled = QMessageBox::event(event);
    // A window manager frames the box after it is shown: fitted again then.
    if (fitted_ && framedAnew(*this, *event, fittedFrame_))
        fitToScreen();
    return handled;
}

void FailureBox::keyPressEvent(QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Copy)) {
        QMessageBox::keyPressEvent(event);
        return;
    }
    // The whole message as it reads, laid out as Windows copies a message
    // box, without the isolates and break opportunities that only shape how
    // it is drawn.
    copyBox(*this, copiedText_, buttons());
    event->accept();
}

} // namespace quoteshow
