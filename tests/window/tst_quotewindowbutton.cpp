// The OK button: it has the focus when the window is shown, and a click,
// Enter or Space ends the event loop with status 0; so does Escape, which
// closes the window as its close box does. The other keys the window takes:
// copying the quote, and scrolling a quote too tall for the screen.

#include "tests/common/PastedText.h"
#include "tests/common/QuoteWindows.h"
#include "window/QuoteWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace quoteshow;
using namespace quoteshow::testing;

namespace {

enum class Press { Click, Return, KeypadEnter, Space, Escape };

// Far longer than a press takes; only a button that does nothing reaches it.
constexpr int kSafetyTimeoutMs = 5000;
constexpr int kTimedOut = 99;
constexpr int kStillOpen = 98;

// A one-line quote window, shown as start-up leaves it.
bool showOneLineQuote(QuoteWindow &form)
{
    form.show();
    return QTest::qWaitForWindowActive(&form);
}

} // namespace

Q_DECLARE_METATYPE(Press)

class QuoteWindowButtonTest : public QObject {
    Q_OBJECT

private slots:
    void focusWhenShown();
    void pressEndsEventLoop_data();
    void pressEndsEventLoop();
    void otherKeysDoNotEnd();
    void copiesTheQuote_data();
    void copiesTheQuote();
    void tallQuoteScrolls_data();
    void tallQuoteScrolls();
};

void QuoteWindowButtonTest::focusWhenShown()
{
    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    QVERIFY(showOneLineQuote(form));

    QCOMPARE(QApplication::focusWidget(), okButtonIn(form));
    QCOMPARE(form.focusWidget(), okButtonIn(form));
    // Only the button can take the focus.
    QCOMPARE(bandIn(form)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(headerIn(form)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(okButtonIn(form)->text(), QStringLiteral("OK"));
}

void QuoteWindowButtonTest::pressEndsEventLoop_data()
{
    QTest::addColumn<Press>("press");

    QTest::newRow("mouse click") << Press::Click;
    QTest::newRow("Enter") << Press::Return;
    QTest::newRow("keypad Enter") << Press::KeypadEnter;
    QTest::newRow("Space") << Press::Space;
    QTest::newRow("Escape") << Press::Escape;
}

void QuoteWindowButtonTest::pressEndsEventLoop()
{
    QFETCH(Press, press);

    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    QVERIFY(showOneLineQuote(form));

    bool pressed = false;
    QTimer::singleShot(0, &form, [&] {
        // Keys go to the window, which hands them to the focused control,
        // as a user's keystrokes do.
        QWindow *window = form.windowHandle();
        switch (press) {
        case Press::Click:
            QTest::mouseClick(okButtonIn(form), Qt::LeftButton);
            break;
        case Press::Return:
            QTest::keyClick(window, Qt::Key_Return);
            break;
        case Press::KeypadEnter:
            QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Press::Space:
            QTest::keyClick(window, Qt::Key_Space);
            break;
        case Press::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        }
        pressed = true;
    });
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(kTimedOut); });
    safety.start(kSafetyTimeoutMs);

    const int status = QApplication::exec();

    QVERIFY2(status != kTimedOut, "the event loop did not end after the press");
    QVERIFY2(pressed, "the event loop ended before the press");
    QCOMPARE(status, 0);
}

void QuoteWindowButtonTest::otherKeysDoNotEnd()
{
    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    QVERIFY(showOneLineQuote(form));
    QSignalSpy clicked(okButtonIn(form), &QPushButton::clicked);

    QTimer::singleShot(0, &form, [&] {
        // Key clicks are delivered before they return; the loop's end is
        // queued behind anything they posted.
        QTest::keyClick(form.windowHandle(), Qt::Key_A);
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        QTest::keyClick(form.windowHandle(), Qt::Key_Escape, Qt::ShiftModifier);
        QMetaObject::invokeMethod(
            &form, [] { QCoreApplication::exit(kStillOpen); }, Qt::QueuedConnection);
    });
    const int status = QApplication::exec();

    QCOMPARE(status, kStillOpen);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(form.isVisible());
}

void QuoteWindowButtonTest::copiesTheQuote_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Ctrl+C") << "Ctrl+C";
    QTest::newRow("Ctrl+Insert") << "Ctrl+Insert";
    QTest::newRow("the band's menu") << "menu";
}

void QuoteWindowButtonTest::copiesTheQuote()
{
    QFETCH(QString, how);

    // A right-to-left line and a line of two words: copied as they are, each
    // line ended as a program pasting them gets them.
    QuoteWindow form(QStringLiteral("Jokes.TXT"),
                     quoteOf(QString::fromUtf8("First line\r\u05E9\u05DC\u05D5\u05DD\rtwo  words\r")), startupTitle());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSignalSpy clicked(okButtonIn(form), &QPushButton::clicked);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    if (how == QStringLiteral("menu")) {
        bool offered = false;
        QTimer::singleShot(0, &form, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            const QList<QAction *> actions = menu->actions();
            offered = actions.size() == 1 && actions.front()->text() == QStringLiteral("&Copy");
            if (offered)
                actions.front()->trigger();
            menu->close();
        });
        const QPoint at = bandIn(form)->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, bandIn(form)->mapToGlobal(at));
        QApplication::sendEvent(bandIn(form), &event);
        QVERIFY(offered);
    } else {
        QTest::keyClick(form.windowHandle(), how == QStringLiteral("Ctrl+C") ? Qt::Key_C : Qt::Key_Insert,
                        Qt::ControlModifier);
    }

    const QString &end = testing::kPastedLineEnd;
    QCOMPARE(testing::pastedText(),
             QStringLiteral("First line") + end + QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD") + end
                 + QStringLiteral("two  words") + end);
    // Nothing else: OK keeps the focus and the window stays.
    QCOMPARE(form.focusWidget(), okButtonIn(form));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(form.isVisible());
}

void QuoteWindowButtonTest::tallQuoteScrolls_data()
{
    QTest::addColumn<QString>("quote");
    QTest::addColumn<QStringList>("presses");
    // Which of the band's lines must be in view afterwards: its last or its first.
    QTest::addColumn<bool>("lastInView");

    // 70 lines: taller than the offscreen platform's 800 x 600 screen.
    QString poem;
    for (int line = 1; line <= 70; ++line)
        poem += QStringLiteral("Line %1 of the poem\r").arg(line);
    QTest::newRow("End") << poem << QStringList{"End"} << true;
    QTest::newRow("Home after End") << poem << QStringList{"End", "Home"} << false;
    QTest::newRow("Page Down to the end") << poem << QStringList(40, "PageDown") << true;
    QTest::newRow("Down to the end") << poem << QStringList(2000, "Down") << true;
    QTest::newRow("Page Up back from the end") << poem << (QStringList{"End"} + QStringList(40, "PageUp")) << false;
    QTest::newRow("Up back from the end") << poem << (QStringList{"End"} + QStringList(2000, "Up")) << false;
    QTest::newRow("mouse wheel to the end") << poem << QStringList(200, "Wheel") << true;

    // Bands taller than the 32,767 pixels of the largest window.
    QString longPoem;
    for (int line = 1; line <= 2000; ++line)
        longPoem += QStringLiteral("Line %1 of a tall poem, with some words\r").arg(line);
    QTest::newRow("2,000 lines, End") << longPoem << QStringList{"End"} << true;
    QTest::newRow("2,000 lines, Page Down to the end") << longPoem << QStringList(200, "PageDown") << true;
    QTest::newRow("2,000 lines, Home after End") << longPoem << QStringList{"End", "Home"} << false;
    const QString ninety = QStringLiteral("ninety characters of words that wrap ").repeated(3).left(90);
    QTest::newRow("1,000 wrapped lines of 90 characters, End")
        << (ninety + u'\r').repeated(1000) << QStringList{"End"} << true;
}

void QuoteWindowButtonTest::tallQuoteScrolls()
{
    QFETCH(QString, quote);
    QFETCH(QStringList, presses);
    QFETCH(bool, lastInView);

    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(quote), startupTitle());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The window within the screen's available area, frame and all, and OK
    // whole in it under the band, which scrolls.
    const QRect available = form.screen()->availableGeometry();
    QVERIFY2(available.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("window %1 px tall on a %2-px screen")
                            .arg(form.frameGeometry().height()).arg(available.height())));
    auto *scroller = form.findChild<QScrollArea *>(QStringLiteral("Label1Scroller"));
    QVERIFY(scroller);
    QCOMPARE(scroller->widget(), bandIn(form));
    QVERIFY(scroller->verticalScrollBar()->isVisible());
    QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
    QVERIFY(form.rect().contains(okButtonIn(form)->geometry()));
    QVERIFY(okButtonIn(form)->y() > scroller->geometry().bottom());
    // The band as wide as what the scroll bar leaves, and whole in height.
    QCOMPARE(bandIn(form)->width(), scroller->viewport()->width());
    QCOMPARE(bandIn(form)->height(), bandIn(form)->heightForWidth(bandIn(form)->width()));

    for (const QString &press : presses) {
        if (press == QStringLiteral("Wheel")) {
            const QPointF at = scroller->viewport()->rect().center();
            QWheelEvent wheel(at, scroller->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroller->viewport(), &wheel);
            continue;
        }
        const Qt::Key key = press == QStringLiteral("End")        ? Qt::Key_End
                            : press == QStringLiteral("Home")     ? Qt::Key_Home
                            : press == QStringLiteral("PageDown") ? Qt::Key_PageDown
                            : press == QStringLiteral("PageUp")   ? Qt::Key_PageUp
                            : press == QStringLiteral("Down")     ? Qt::Key_Down
                                                                  : Qt::Key_Up;
        QTest::keyClick(form.windowHandle(), key);
    }

    // The line asked for lies wholly inside the viewport, drawn.
    const std::vector<QuoteBand::PaintedLine> lines = bandIn(form)->paintedLines();
    QCOMPARE(lines.back().paragraph, int(quote.count(u'\r')) - 1);
    const QRectF line = lastInView ? lines.back().rect : lines.front().rect;
    const QRectF inViewport(bandIn(form)->mapTo(scroller->viewport(), line.topLeft().toPoint()), line.size());
    QVERIFY2(QRectF(scroller->viewport()->rect()).contains(inViewport),
             qPrintable(QStringLiteral("line at y %1 in a viewport %2 px tall")
                            .arg(inViewport.y()).arg(scroller->viewport()->height())));
    const QImage shown = scroller->viewport()->grab().toImage();
    int yellow = 0;
    for (int y = int(inViewport.top()); y < int(inViewport.bottom()); ++y)
        for (int x = int(inViewport.left()); x < int(inViewport.right()); ++x)
            yellow += shown.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
    QVERIFY2(yellow > 0, "the line in view is not drawn");
    // OK keeps the focus; the window stays.
    QCOMPARE(QApplication::focusWidget(), okButtonIn(form));
    QVERIFY(form.isVisible());
}

QTEST_MAIN(QuoteWindowButtonTest)
#include "tst_quotewindowbutton.moc"
