#include "window/QuoteWindow.h"

#include "resources/VersionInfo.h"
#include "window/Arrangement.h"
#include "window/FontChoice.h"
#include "window/StoredLayout.h"
#include "window/HeaderFit.h"
#include "window/WindowTexts.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>

namespace quoteshow {

namespace {

// Tooltips guess rich text as QLabel's AutoText does; a header that looks
// like markup is escaped so that it still shows literally.
QString PlainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

using namespace StoredLayout;

QuoteWindow::QuoteWindow()
    : quoteBand(new QuoteBand(this)),
      header(new QLabel(this)),
      okButton(new QPushButton(this)),
      scale_(TwipScale::ForScreen(QGuiApplication::primaryScreen()))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(FontFor(kWindowFont));
    const QRect client = scale_.Pixels(kWindowClientTwips);
    resize(client.size());

    quoteBand->setObjectName(QStringLiteral("Label1"));
    quoteBand->setText(QStringLiteral("Label1"));
    quoteBand->setFont(FontFor(kQuoteFont));
    quoteBand->setAutoFillBackground(true);
    QPalette quotePalette = quoteBand->palette();
    quotePalette.setColor(QPalette::Window, QColor(0, 0, 0));
    quotePalette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    quoteBand->setPalette(quotePalette);
    quoteBand->setGeometry(scale_.Pixels(kQuoteBandTwips));

    header->setObjectName(QStringLiteral("Label2"));
    header->setTextFormat(Qt::PlainText);
    header->setWordWrap(true);
    header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header->setGeometry(scale_.Pixels(kHeaderTwips));

    okButton->setObjectName(QStringLiteral("btnAck"));
    okButton->setText(QStringLiteral("OK"));
    okButton->setFont(FontFor(kOkButtonFont));
    okButton->setGeometry(scale_.Pixels(kOkButtonTwips));
    // Enter presses the button as Space does.
    okButton->setAutoDefault(true);
    okButton->setDefault(true);
    okButton->setFocus(Qt::OtherFocusReason);
    connect(okButton, &QPushButton::clicked, this, [this] { OnOkClicked(); });
}

void QuoteWindow::SetHeaderText(const QString &quotePath, int chosenQuote)
{
    headerText_ = HeaderText(quotePath, chosenQuote);
    header->setText(FittedHeaderText(quotePath, chosenQuote, header->fontMetrics(), header->contentsRect().size()));
    // The whole header, also where the box shows it shortened.
    header->setAccessibleName(headerText_);
    header->setToolTip(PlainToolTip(headerText_));
}

void QuoteWindow::SetWindowTitle()
{
    setWindowTitle(WindowTitle(ReadVersionInfo()));
}

void QuoteWindow::SetQuoteText(const QString &quoteText)
{
    quoteBand->SetQuote(quoteText);
}

void QuoteWindow::ArrangeWindow()
{
    FitToFrame(fittedFrame_);
    arranged_ = true;
}

void QuoteWindow::ShowWindow()
{
    DescribeForScreenReaders();
    show();
}

void QuoteWindow::DescribeForScreenReaders()
{
    // A top-level widget's role tells screen readers nothing, and they read
    // loose labels only in dialogs: the window's description carries the
    // texts, spoken as the window appears.
    setAccessibleDescription(headerText_ + u'\n' + quoteBand->text());
}

bool QuoteWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The frame is known only once a window manager has framed the window:
    // the arrangement is fitted to it then, and again whenever the window
    // comes back from maximised or full screen.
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
            RestoreArrangement();
        } else if (restoring_) {
            restoring_ = windowHandle()->frameMargins() != fittedFrame_;
        } else if (windowHandle()->frameMargins() != fittedFrame_) {
            FitToFrame(windowHandle()->frameMargins());
        }
        break;
    default:
        break;
    }
    return handled;
}

WindowArrangement QuoteWindow::ArrangementFor(const QMargins &frame) const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen ? screen->geometry() : QRect();
    const QRect availableArea = screen ? screen->availableGeometry() : QRect();
    return ArrangedWindow(scale_, quoteBand->height(), frame, screenArea, availableArea);
}

void QuoteWindow::FitToFrame(const QMargins &frame)
{
    const WindowArrangement arrangement = ArrangementFor(frame);
    fittedFrame_ = frame;
    okButton->move(okButton->x(), arrangement.buttonTopPixels);
    resize(arrangement.clientPixels);
    // The frame's corner: a window manager that frames the window later
    // keeps that corner and moves the client area, which brings the next fit.
    move(arrangement.framePositionPixels);
}

void QuoteWindow::RestoreArrangement()
{
    // The client area's own place: move() would convert the frame's corner
    // with the frame last reported, which may still be the maximised one.
    const WindowArrangement arrangement = ArrangementFor(fittedFrame_);
    setGeometry(QRect(arrangement.framePositionPixels + QPoint(fittedFrame_.left(), fittedFrame_.top()),
                      arrangement.clientPixels));
}

void QuoteWindow::OnOkClicked()
{
    QCoreApplication::exit(0);
}

} // namespace quoteshow
