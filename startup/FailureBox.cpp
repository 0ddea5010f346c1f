#include "startup/FailureBox.h"

#include "startup/StartupFailureHandler.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>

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
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        if (fits(mid))
            high = mid - 1;
        else
            low = mid + 1;
    }
    return low;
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

namespace {

// The box as screen readers know a message box: an alert, named by its
// caption, whose value is its message.
class FailureBoxAccessible : public QAccessibleWidget {
public:
    explicit FailureBoxAccessible(FailureBox *box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        const QString shown = static_cast<FailureBox *>(widget())->messageLabel()->text();
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? shown : name;
        }
        case QAccessible::Description:
            return widget()->accessibleDescription();
        case QAccessible::Value:
            return shown;
        default:
            return QString();
        }
    }
};

QAccessibleInterface *failureBoxAccessible(const QString &, QObject *object)
{
    auto *box = dynamic_cast<FailureBox *>(object);
    return box ? new FailureBoxAccessible(box) : nullptr;
}

} // namespace

// A message box's window: a fixed-size dialog with a caption and a close
// button only.
FailureBox::FailureBox(const QString &caption, const Failure &failure, const QuotePath &quotePath)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint),
      failure_(failure),
      quotePath_(quotePath),
      label_(new QLabel),
      buttons_(new QDialogButtonBox)
{
    static const bool accessibleInstalled = (QAccessible::installFactory(failureBoxAccessible), true);
    Q_UNUSED(accessibleInstalled);
    const QString message = failureMessage(failure, quotePath);
    copiedText_ = withoutIsolates(message);
    // The label, the indent before it and the buttons below both, in a grid
    // as a message box without an icon lays them out, so that every style
    // spaces them as its message boxes.
    label_->setTextInteractionFlags(
        Qt::TextInteractionFlags(style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
    label_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    buttons_->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    auto *grid = new QGridLayout;
    grid->addItem(new QSpacerItem(15, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 0, 2, 1);
    grid->addWidget(label_, 0, 1, 1, 1);
    // The indent spans a row below the label, where a message box puts its
    // informative text: the buttons come after it, spaced from it.
    grid->addWidget(buttons_, 2, 0, 1, 2);
    // The box keeps the size it is given; the grid never sets it.
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(grid);
    setWindowTitle(caption);
    // A path such as "<b>x" is shown as typed, never as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setText(shownFailureMessage(failure, quotePath));
    setModal(true);
    buttons_->setStandardButtons(QDialogButtonBox::Ok);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QPushButton *ok = buttons_->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setFocus();
    // Screen readers hear the whole message, without the break opportunities.
    label_->setAccessibleName(message);
}

void FailureBox::sizeAsMessageBox()
{
    // As a message box sizes itself: as wide as its text on one line up to
    // half the screen (500 px at most), wrapped beyond that, and never
    // narrower than its caption needs.
    const QSize screenSize = screen()->availableGeometry().size();
    const int hardLimit = screenSize.width() <= 1024 ? screenSize.width() : std::min(screenSize.width() - 480, 1000);
    const int softLimit = std::min(screenSize.width() / 2, 500);
    const auto leastWidth = [this] {
        layout()->activate();
        return layout()->totalMinimumSize().width();
    };
    label_->setWordWrap(false);
    int width = leastWidth();
    if (width > softLimit) {
        label_->setWordWrap(true);
        width = std::min(std::max(softLimit, leastWidth()), hardLimit);
    }
    const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    width = std::max(width, std::min(titleMetrics.horizontalAdvance(windowTitle()) + 50, hardLimit));
    layout()->activate();
    setFixedSize(width, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                      : layout()->totalMinimumSize().height());
}

void FailureBox::fitWithin(const QRect &availablePixels, const QMargins &framePixels)
{
    QLabel *label = label_;
    fittedFrame_ = framePixels;
    fitted_ = true;
    const int roomWidth = std::max(1, availablePixels.width() - framePixels.left() - framePixels.right());
    const int roomHeight = availablePixels.height() - framePixels.top() - framePixels.bottom();
    // As a message box works out its height.
    const auto heightAt = [&](int width) {
        return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                             : layout()->totalMinimumSize().height();
    };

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
    // Sized for the whole message, then placed as a dialog is, then fitted.
    sizeAsMessageBox();
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
    QDialog::showEvent(event);
    fitToScreen();
}

bool FailureBox::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // A window manager frames the box after it is shown: fitted again then.
    if (fitted_ && windowHandle() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && windowHandle()->frameMargins() != fittedFrame_)
        fitToScreen();
    return handled;
}

void FailureBox::keyPressEvent(QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Copy)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The whole message as it reads, laid out as Windows copies a message
    // box, without the isolates and break opportunities that only shape how
    // it is drawn.
    QStringList buttonTexts;
    for (const QAbstractButton *button : buttons_->buttons())
        buttonTexts.append(button->text());
    QGuiApplication::clipboard()->setText(copiedBoxText(windowTitle(), copiedText_, buttonTexts));
    event->accept();
}

} // namespace quoteshow
