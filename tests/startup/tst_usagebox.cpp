// The box the usage is shown in without a console, on screens of every size
// and scale: whole within the screen's available area, its text wrapped or
// scrolled where it must be, OK always on the screen.

#include "startup/TerminalOptions.h"
#include "startup/UsageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace quoteshow;

namespace {

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The rectangle of `widget` in the coordinates of `box`.
QRect within(const QWidget *box, const QWidget *widget)
{
    return QRect(widget->mapTo(box, QPoint(0, 0)), widget->size());
}

} // namespace

class UsageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void fitsTheScreen_data();
    void fitsTheScreen();
};

void UsageBoxTest::fitsTheScreen_data()
{
    QTest::addColumn<QString>("text");
    // None: the screen's own area, as the shown box fits itself.
    QTest::addColumn<QRect>("available");
    // Whether the box shows the text as it is, with no line wrapped and
    // nothing scrolled: "yes", "no", or "either" where the faces decide.
    QTest::addColumn<QString>("asItIs");

    const QString usage = QString::fromUtf8(usageText());
    // Two hundred lines are taller than any of these screens at 4 px or
    // more a line; a line of 600 words is wider than any at 1 px or more a
    // character.
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines.append(QStringLiteral("Line %1 of 200").arg(i));
    const QString tall = lines.join(u'\n');
    const QString wide = QStringLiteral("word ").repeated(600).trimmed();

    const QRect large(100, 30, 1280, 1024);
    // A 1024x768 screen with a task bar, at 200 % and at 150 %.
    const QRect doubled(0, 0, 512, 364);
    const QRect halfAgain(0, 0, 682, 485);
    const QRect phone(0, 0, 320, 480);
    const QRect tiny(10, 10, 160, 120);
    QTest::newRow("usage on 1280x1024, off the origin") << usage << large << "yes";
    QTest::newRow("usage on 1024x768 at 200 %") << usage << doubled << "either";
    QTest::newRow("usage on 1024x768 at 150 %") << usage << halfAgain << "either";
    QTest::newRow("usage on 320x480") << usage << phone << "no";
    QTest::newRow("usage on 160x120") << usage << tiny << "no";
    QTest::newRow("usage on the screen") << usage << QRect() << "either";
    QTest::newRow("200 lines on 1280x1024") << tall << large << "no";
    QTest::newRow("200 lines on 320x480") << tall << phone << "no";
    QTest::newRow("600 words on 1280x1024") << wide << large << "no";
    QTest::newRow("600 words on 160x120") << wide << tiny << "no";
    QTest::newRow("600 words on the screen") << wide << QRect() << "no";
}

void UsageBoxTest::fitsTheScreen()
{
    QFETCH(QString, text);
    QFETCH(QRect, available);
    QFETCH(QString, asItIs);

    UsageBox box(QStringLiteral("QuoteShow"), text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QMargins frame = box.windowHandle()->frameMargins();
    if (available.isNull())
        available = box.screen()->availableGeometry();
    else
        box.fitWithin(available, frame);
    // What the fit changed is laid out as the event loop would.
    QCoreApplication::processEvents();

    const QRect outer = box.geometry().marginsAdded(frame);
    QVERIFY2(available.contains(outer), qPrintable(QStringLiteral("box %1 in %2").arg(rect(outer), rect(available))));
    QPushButton *ok = box.buttons()->button(QDialogButtonBox::Ok);
    QVERIFY(ok);
    QVERIFY2(box.rect().contains(within(&box, ok)),
             qPrintable(QStringLiteral("OK %1 in a box of %2").arg(rect(within(&box, ok)), rect(box.rect()))));
    QVERIFY(ok->isVisible());
    QVERIFY(ok->isDefault());

    // The text whole in its label, and every part of the label within
    // reach: shown, or scrolled to.
    const QLabel *label = box.textLabel();
    QCOMPARE(label->text(), text);
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(QStringLiteral("%1 px of text in a %2-px label")
                            .arg(label->heightForWidth(label->width())).arg(label->height())));
    const QScrollArea *area = box.scrollArea();
    QVERIFY(box.rect().contains(within(&box, area)));
    const QWidget *viewport = area->viewport();
    const QScrollBar *down = area->verticalScrollBar();
    const QScrollBar *across = area->horizontalScrollBar();
    const int hiddenBelow = label->height() - viewport->height();
    const int hiddenBeside = label->width() - viewport->width();
    QVERIFY2(hiddenBelow <= 0 || (down->isVisible() && down->maximum() == hiddenBelow),
             qPrintable(QStringLiteral("%1 px below the view, scrolled %2").arg(hiddenBelow).arg(down->maximum())));
    QVERIFY2(hiddenBeside <= 0 || (across->isVisible() && across->maximum() == hiddenBeside),
             qPrintable(QStringLiteral("%1 px beside the view, scrolled %2").arg(hiddenBeside).arg(across->maximum())));

    // As it is: the label as wide as the longest line, with nothing to scroll.
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const bool whole = label->contentsRect().width() >= widest && hiddenBelow <= 0 && hiddenBeside <= 0;
    if (asItIs == QStringLiteral("yes"))
        QVERIFY2(whole, qPrintable(QStringLiteral("lines of %1 px in a %2-px label, %3 px below the view")
                                       .arg(widest).arg(label->contentsRect().width()).arg(hiddenBelow)));
    else if (asItIs == QStringLiteral("no"))
        QVERIFY(!whole);

    // Copied whole, as a message box copies its text.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(QGuiApplication::clipboard()->text().contains(u'\n' + text + u'\n'),
             qPrintable(QGuiApplication::clipboard()->text().left(200)));
    // Return is OK.
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

QTEST_MAIN(UsageBoxTest)
#include "tst_usagebox.moc"
