#include "window/Form1.h"

#include "resources/VersionInfo.h"
#include "window/Arrangement.h"
#include "window/FontChoice.h"
#include "window/Form1Description.h"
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

using namespace Form1Description;

Form1::Form1()
    : Label1(new QuoteBand(this)),
      Label2(new QLabel(this)),
      btnAck(new QPushButton(this)),
      scale_(TwipScale::ForScreen(QGuiApplication::primaryScreen()))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(FontFor(kForm1Font));
    const QRect client = scale_.Pixels(kForm1Twips);
    resize(client.size());

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Label1"));
    Label1->setFont(FontFor(kLabel1Font));
    Label1->setAutoFillBackground(true);
    QPalette quotePalette = Label1->palette();
    quotePalette.setColor(QPalette::Window, QColor(0, 0, 0));
    quotePalette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    Label1->setPalette(quotePalette);
    Label1->setGeometry(scale_.Pixels(kLabel1Twips));

    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setGeometry(scale_.Pixels(kLabel2Twips));

    btnAck->setObjectName(QStringLiteral("btnAck"));
    btnAck->setText(QStringLiteral("OK"));
    btnAck->setFont(FontFor(kBtnAckFont));
    btnAck->setGeometry(scale_.Pixels(kBtnAckTwips));
    // Enter presses the button as Space does.
    btnAck->setAutoDefault(true);
    btnAck->setDefault(true);
    btnAck->setFocus(Qt::OtherFocusReason);
    connect(btnAck, &QPushButton::clicked, this, [this] { btnAck_Click(); });
}

void Form1::SetHeaderText(const QString &quotePath, int chosenQuote)
{
    headerText_ = HeaderText(quotePath, chosenQuote);
    Label2->setText(FittedHeaderText(quotePath, chosenQuote, Label2->fontMetrics(), Label2->contentsRect().size()));
    // The whole header, also where the box shows it shortened.
    Label2->setAccessibleName(headerText_);
    Label2->setToolTip(PlainToolTip(headerText_));
}

void Form1::SetWindowTitle()
{
    setWindowTitle(WindowTitle(ReadVersionInfo()));
}

void Form1::SetQuoteText(const QString &quoteText)
{
    Label1->SetQuote(quoteText);
}

void Form1::ArrangeWindow()
{
    FitToFrame(fittedFrame_);
    arranged_ = true;
}

void Form1::ShowWindow()
{
    DescribeForScreenReaders();
    show();
}

void Form1::DescribeForScreenReaders()
{
    // A top-level widget's role tells screen readers nothing, and they read
    // loose labels only in dialogs: the window's description carries the
    // texts, spoken as the window appears.
    setAccessibleDescription(headerText_ + u'\n' + Label1->text());
}

bool Form1::event(QEvent *event)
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

WindowArrangement Form1::ArrangementFor(const QMargins &frame) const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen ? screen->geometry() : QRect();
    const QRect availableArea = screen ? screen->availableGeometry() : QRect();
    return ArrangedWindow(scale_, Label1->height(), frame, screenArea, availableArea);
}

void Form1::FitToFrame(const QMargins &frame)
{
    const WindowArrangement arrangement = ArrangementFor(frame);
    fittedFrame_ = frame;
    btnAck->move(btnAck->x(), arrangement.buttonTopPixels);
    resize(arrangement.clientPixels);
    // The frame's corner: a window manager that frames the window later
    // keeps that corner and moves the client area, which brings the next fit.
    move(arrangement.framePositionPixels);
}

void Form1::RestoreArrangement()
{
    // The client area's own place: move() would convert the frame's corner
    // with the frame last reported, which may still be the maximised one.
    const WindowArrangement arrangement = ArrangementFor(fittedFrame_);
    setGeometry(QRect(arrangement.framePositionPixels + QPoint(fittedFrame_.left(), fittedFrame_.top()),
                      arrangement.clientPixels));
}

void Form1::btnAck_Click()
{
    QCoreApplication::exit(0);
}

} // namespace quoteshow
