#include "startup/FailureBox.h"

#include "text/FailureMessage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <ranges>
#include <typeinfo>

namespace quoteshow {

namespace {

QString withoutIsolates(QString text)
{
    text.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
    return text;
}

// The box as screen readers know a message box: an alert, named by its
// caption. Asked for every object's class and its bases in turn: only the
// box itself, as its own class.
QAccessibleInterface *failureBoxAccessible(const QString &, QObject *object)
{
    // Never null here; a reference spares typeid its null check.
    const QObject &asked = *object;
    return typeid(asked) == typeid(FailureBox)
               ? new QAccessibleWidget(static_cast<FailureBox *>(object), QAccessible::AlertMessage)
               : nullptr;
}

} // namespace

// A message box's window: a fixed-size dialog with a caption and a close
// button only.
FailureBox::FailureBox(const QString &caption, const Failure &failure, const QuotePath &quotePath)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint),
      // Ctrl+C copies the message as it reads, without the isolates and
      // break opportunities that only shape how it is drawn.
      fitting_(*this, caption, withoutIsolates(failureMessage(failure, quotePath))),
      failure_(failure),
      quotePath_(quotePath),
      label_(new QLabel)
{
    static bool accessibleInstalled = false;
    if (!accessibleInstalled) {
        QAccessible::installFactory(failureBoxAccessible);
        accessibleInstalled = true;
    }
    // The label, the indent before it and the buttons below both, in a grid
    // as a message box without an icon lays them out, so that every style
    // spaces them as its message boxes.
    label_->setTextInteractionFlags(
        Qt::TextInteractionFlags(style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
    label_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    auto *grid = new QGridLayout(this);
    grid->addItem(new QSpacerItem(15, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 0, 2, 1);
    grid->addWidget(label_, 0, 1, 1, 1);
    // The indent spans a row below the label, where a message box puts its
    // informative text: the buttons come after it, spaced from it.
    grid->addWidget(buttons(), 2, 0, 1, 2);
    // The box keeps the size it is given; the grid never sets it.
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    // A path such as "<b>x" is shown as typed, never as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setText(shownFailureMessage(failure, quotePath));
    fitting_.okButton()->setFocus();
    // Screen readers hear the whole message, without the break opportunities.
    label_->setAccessibleName(failureMessage(failure, quotePath));
}

void FailureBox::sizeAsMessageBox()
{
    // As a message box sizes itself: as wide as its text on one line up to
    // half the screen (500 px at most), wrapped beyond that, and never
    // narrower than its caption needs.
    const QSize screenSize = screen()->availableGeometry().size();
    const int hardLimit = screenSize.width() <= 1024 ? screenSize.width() : std::min(screenSize.width() - 480, 1000);
    const int softLimit = std::min(screenSize.width() / 2, 500);
    const auto leastWidth = [this] { return layout()->totalMinimumSize().width(); };
    label_->setWordWrap(false);
    int width = leastWidth();
    if (width > softLimit) {
        label_->setWordWrap(true);
        width = std::min(std::max(softLimit, leastWidth()), hardLimit);
    }
    const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    width = std::max(width, std::min(titleMetrics.horizontalAdvance(windowTitle()) + 50, hardLimit));
    setFixedSize(QSize(width, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                            : layout()->totalMinimumSize().height()));
}

void FailureBox::fitWithin(const QRect &availablePixels, const QMargins &framePixels)
{
    fitting_.fittingFor(framePixels);
    const int roomWidth = std::max(1, availablePixels.width() - framePixels.left() - framePixels.right());
    const int roomHeight = availablePixels.height() - framePixels.top() - framePixels.bottom();
    // As a message box works out its height.
    const auto heightAt = [&](int width) {
        return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                             : layout()->totalMinimumSize().height();
    };

    const QString whole = shownFailureMessage(failure_, quotePath_);
    if (label_->text() != whole)
        label_->setText(whole);
    QSize size(width(), heightAt(width()));
    if (size.width() > roomWidth || size.height() > roomHeight) {
        label_->setWordWrap(true);
        const int least = std::min(size.width(), roomWidth);
        // The least width at which the message fits; roomWidth + 1 where none does.
        int width = *std::ranges::partition_point(std::views::iota(least, roomWidth + 1),
                                                  [&](int w) { return heightAt(w) > roomHeight; });
        if (width > roomWidth) {
            // Too long even at the screen's width: whole names leave the
            // path's middle, as many as must.
            width = roomWidth;
            const int names = int(namesInMessage(failure_, quotePath_));
            if (names > 1) {
                const auto keeping = [&](int kept) { return shownFailureMessage(failure_, quotePath_, kept); };
                const int dropped = std::min(*std::ranges::partition_point(std::views::iota(1, names), [&](int n) {
                    label_->setText(keeping(names - n));
                    return heightAt(width) > roomHeight;
                }), names - 1);
                label_->setText(keeping(names - dropped));
            }
        }
        size = QSize(width, heightAt(width));
        setFixedSize(size);
    }
    centreWithin(*this, size, availablePixels, framePixels);
}

void FailureBox::showEvent(QShowEvent *event)
{
    // Sized for the whole message before it is placed as a dialog is.
    sizeAsMessageBox();
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
    QDialog::showEvent(event);
    BoxFitting::fitToScreen(*this);
}

} // namespace quoteshow
