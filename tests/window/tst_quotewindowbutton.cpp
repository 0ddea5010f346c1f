// The OK button: it has the focus when the window is shown, and a click,
// Enter or Space ends the event loop with status 0; so does Escape, which
// closes the window as its close box does.

#include "window/QuoteWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace quoteshow;

namespace {

enum class Press { Click, Return, KeypadEnter, Space, Escape };

// Far longer than a press takes; only a button that does nothing reaches it.
constexpr int kSafetyTimeoutMs = 5000;
constexpr int kTimedOut = 99;
constexpr int kStillOpen = 98;

// A one-line quote window, arranged and shown as start-up leaves it.
bool showOneLineQuote(QuoteWindow &form)
{
    form.setProductTitle();
    form.setQuoteText(QStringLiteral("A\r"));
    form.arrangeWindow();
    form.showWindow();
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
};

void QuoteWindowButtonTest::focusWhenShown()
{
    QuoteWindow form;
    QVERIFY(showOneLineQuote(form));

    QCOMPARE(QApplication::focusWidget(), form.okButton);
    QCOMPARE(form.focusWidget(), form.okButton);
    // Only the button can take the focus.
    QCOMPARE(form.quoteBand->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.header->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.okButton->text(), QStringLiteral("OK"));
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

    QuoteWindow form;
    QVERIFY(showOneLineQuote(form));

    bool pressed = false;
    QTimer::singleShot(0, &form, [&] {
        // Keys go to the window, which hands them to the focused control,
        // as a user's keystrokes do.
        QWindow *window = form.windowHandle();
        switch (press) {
        case Press::Click:
            QTest::mouseClick(form.okButton, Qt::LeftButton);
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
    QuoteWindow form;
    QVERIFY(showOneLineQuote(form));
    QSignalSpy clicked(form.okButton, &QPushButton::clicked);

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

QTEST_MAIN(QuoteWindowButtonTest)
#include "tst_quotewindowbutton.moc"
