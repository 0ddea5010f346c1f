// The quote window's geometry: the stored description converted at the
// screen's DPI, the quote label's auto-size, and the arrangement that puts
// the button under the quote and sizes the window to hold it.

#include "quotes/Failure.h"
#include "window/Form1.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <optional>

using namespace quoteshow;

namespace {

constexpr double kTwipsPerInch = 1440.0;

// Worked out here from the screen, not taken from the window's own scale.
int XPixelsAtScreen(double twips)
{
    return int(std::lround(twips * QGuiApplication::primaryScreen()->logicalDotsPerInchX() / kTwipsPerInch));
}

int YPixelsAtScreen(double twips)
{
    return int(std::lround(twips * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / kTwipsPerInch));
}

QString Repeated(const QString &piece, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The height Qt lays `lines` short lines out in, in the quote label's font.
// Taken from Qt rather than from line spacing: fonts with negative leading
// need more than lines x spacing.
int LinesHeightPixels(const Form1 &form, int lines)
{
    const QString text = Repeated(QStringLiteral("X\n"), lines).chopped(1);
    return form.Label1->fontMetrics()
        .boundingRect(QRect(0, 0, form.Label1->width(), 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, text)
        .height();
}

// The quote as a header row sees it: the header box's text laid out as the
// box lays it out.
QRect HeaderLaidOut(const Form1 &form)
{
    const QRect box = form.Label2->contentsRect();
    return form.Label2->fontMetrics().boundingRect(QRect(0, 0, box.width(), 1 << 20),
                                                   Qt::AlignHCenter | Qt::TextWordWrap, form.Label2->text());
}

// The longest path of the form "/srv/abab.../q.txt" whose header fits the
// box, or that path with `moreChars` more in its folder's name.
QString PathThatJustFits(int moreChars)
{
    Form1 form;
    const QRect box = form.Label2->contentsRect();
    QString fitting;
    for (int pairs = 1; pairs < 200; ++pairs) {
        const QString path = QStringLiteral("/srv/") + Repeated(QStringLiteral("ab"), pairs) + QStringLiteral("/q.txt");
        const QRect laidOut = form.Label2->fontMetrics().boundingRect(
            QRect(0, 0, box.width(), 1 << 20), Qt::AlignHCenter | Qt::TextWordWrap,
            QStringLiteral("File: ") + path + QStringLiteral("  Quote # 5"));
        if (laidOut.width() > box.width() || laidOut.height() > box.height())
            break;
        fitting = path;
    }
    if (moreChars > 0)
        fitting.insert(5, Repeated(QStringLiteral("c"), moreChars));
    return fitting;
}

std::optional<Failure> ArrangeFailure(Form1 &form)
{
    try {
        form.ArrangeWindow();
    } catch (const Failure &failure) {
        return failure;
    }
    return std::nullopt;
}

} // namespace

class Form1LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storedGeometry();
    void headerShowsWholeLines_data();
    void headerShowsWholeLines();
    void quoteLineCount_data();
    void quoteLineCount();
    void longLineWraps();
    void arrangeWindow_data();
    void arrangeWindow();
    void tallerQuoteGrowsWindow_data();
    void tallerQuoteGrowsWindow();
    void tooTallWindowOverflows_data();
    void tooTallWindowOverflows();
    void handResizeMovesNothing();
    void maximisedThenRestored_data();
    void maximisedThenRestored();
    void fontsAndColours();
};

void Form1LayoutTest::initTestCase()
{
    QVERIFY(QGuiApplication::primaryScreen());
    qInfo("screen logical DPI %g x %g", QGuiApplication::primaryScreen()->logicalDotsPerInchX(),
          QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

void Form1LayoutTest::storedGeometry()
{
    Form1 form;

    QCOMPARE(form.width(), XPixelsAtScreen(11340));
    QCOMPARE(form.Label1->geometry().topLeft(), QPoint(XPixelsAtScreen(360), YPixelsAtScreen(960)));
    QCOMPARE(form.Label1->width(), XPixelsAtScreen(10800));
    QCOMPARE(form.Label2->geometry(),
             QRect(XPixelsAtScreen(2640), YPixelsAtScreen(240), XPixelsAtScreen(5895), YPixelsAtScreen(615)));
    QCOMPARE(form.btnAck->x(), XPixelsAtScreen(4680));
    QCOMPARE(form.btnAck->size(), QSize(XPixelsAtScreen(1815), YPixelsAtScreen(495)));

    // At the usual 96 dpi a twip is 1/15 pixel: the numbers a reader checks
    // against the stored description by hand.
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() == 96.0) {
        QCOMPARE(form.width(), 756);
        QCOMPARE(form.Label1->geometry().topLeft(), QPoint(24, 64));
        QCOMPARE(form.Label1->width(), 720);
        QCOMPARE(form.Label2->geometry(), QRect(176, 16, 393, 41));
    }
}

void Form1LayoutTest::headerShowsWholeLines_data()
{
    QTest::addColumn<QString>("quotePath");
    // Parts of the path that must show in full: its start and its file name.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shortened");

    QTest::newRow("short path") << "Jokes.TXT" << "Jokes.TXT" << "Jokes.TXT" << false;
    QTest::newRow("path that just fits") << PathThatJustFits(0) << "/srv/" << "/q.txt" << false;
    QTest::newRow("one character more") << PathThatJustFits(1) << "/s" << "/q.txt" << true;
    // 57 characters.
    QTest::newRow("57 characters") << "/home/someone/Documents/Quotes/Collected/Wise Sayings.txt"
                                   << "/h" << "/Wise Sayings.txt" << true;
    // 150 characters.
    QTest::newRow("150 characters")
        << "/home/someone/Documents/Quotes/Collected over many years/From friends and family/"
           "Sorted by theme/Work and rest/Mondays and Fridays/The best of all.txt"
        << "/h" << "/The best of all.txt" << true;
    // Too long to show even on its own: both its ends show.
    QTest::newRow("long name without blanks")
        << "/home/someone/" + Repeated(QStringLiteral("QuotesWithoutAnyBlank"), 8) + ".txt"
        << "/h" << ".txt" << true;
    QTest::newRow("right-to-left name")
        << QStringLiteral("/home/someone/Documents/Quotes/") + QString::fromUtf8("אמרות חכמים.txt")
        << "/h" << QString::fromUtf8("/אמרות חכמים.txt") << true;
}

void Form1LayoutTest::headerShowsWholeLines()
{
    QFETCH(QString, quotePath);
    QFETCH(QString, start);
    QFETCH(QString, name);
    QFETCH(bool, shortened);

    Form1 form;
    const QRect stored = form.Label2->geometry();
    form.SetHeaderText(quotePath, 5);
    form.SetQuoteText(QStringLiteral("A\r"));
    form.ArrangeWindow();
    form.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // A fixed box, its text centred and wrapped within it.
    QCOMPARE(form.Label2->geometry(), stored);
    QVERIFY(form.Label2->wordWrap());
    QVERIFY(form.Label2->alignment() & Qt::AlignHCenter);

    // Only whole lines: nothing runs past the box's bottom or sides.
    const QRect laidOut = HeaderLaidOut(form);
    const QSize box = form.Label2->contentsRect().size();
    QVERIFY2(laidOut.height() <= box.height() && laidOut.width() <= box.width(),
             qPrintable(QStringLiteral("header laid out %1 x %2 px in a %3 x %4 px box")
                            .arg(laidOut.width())
                            .arg(laidOut.height())
                            .arg(box.width())
                            .arg(box.height())));

    const QString shown = form.Label2->text();
    const QString whole = QStringLiteral("File: ") + quotePath + QStringLiteral("  Quote # 5");
    QVERIFY2(shown.startsWith(QStringLiteral("File: ") + start), qPrintable(shown));
    QVERIFY2(shown.endsWith(name + QStringLiteral("  Quote # 5")), qPrintable(shown));
    if (!shortened) {
        QCOMPARE(shown, whole);
    } else {
        // The path's two ends around one ellipsis, and shorter than it was.
        const QString path = shown.mid(6, shown.size() - 6 - 11);
        const qsizetype ellipsis = path.indexOf(QChar(0x2026));
        QVERIFY2(ellipsis >= 1 && path.count(QChar(0x2026)) == 1, qPrintable(shown));
        QVERIFY(quotePath.startsWith(path.left(ellipsis)));
        QVERIFY(quotePath.endsWith(path.mid(ellipsis + 1)));
        QVERIFY(path.size() - 1 < quotePath.size());
    }

    // The whole header stays available to screen readers and as a tooltip.
    QCOMPARE(form.Label2->accessibleName(), whole);
    QCOMPARE(form.Label2->toolTip(), whole);
}

void Form1LayoutTest::quoteLineCount_data()
{
    QTest::addColumn<QString>("quoteText");
    QTest::addColumn<int>("lines");

    // Every carriage return ends a line; the one closing the last line adds
    // no empty line below it.
    QTest::newRow("one line") << "A\r" << 1;
    QTest::newRow("two lines") << "A\rB\r" << 2;
    QTest::newRow("blank second line") << "A\r\r" << 2;
    QTest::newRow("lone carriage return") << "\r" << 1;
    QTest::newRow("empty quote keeps one line") << "" << 1;
    QTest::newRow("five lines") << "A\rB\rC\rD\rE\r" << 5;
    QTest::newRow("blank lines inside") << "A\r\r\rB\r" << 4;
    QTest::newRow("rounding case ends in two returns") << "D\r\r" << 2;
    QTest::newRow("no closing return") << "A\rB" << 2;
}

void Form1LayoutTest::quoteLineCount()
{
    QFETCH(QString, quoteText);
    QFETCH(int, lines);

    Form1 form;
    form.SetQuoteText(quoteText);

    QCOMPARE(form.Label1->height(), LinesHeightPixels(form, lines));
    QCOMPARE(form.Label1->width(), XPixelsAtScreen(10800));
    QCOMPARE(form.Label1->pos(), QPoint(XPixelsAtScreen(360), YPixelsAtScreen(960)));
}

void Form1LayoutTest::longLineWraps()
{
    Form1 form;
    form.SetQuoteText(QStringLiteral("A\r"));
    const int oneLine = form.Label1->height();

    const QString longLine = Repeated(QStringLiteral("wrapping words "), 60);
    QVERIFY(form.Label1->fontMetrics().horizontalAdvance(longLine) > 3 * form.Label1->width());
    form.SetQuoteText(longLine + u'\r');

    QVERIFY2(form.Label1->height() >= 3 * oneLine,
             qPrintable(QStringLiteral("wrapped label is %1 px, one line is %2 px")
                            .arg(form.Label1->height())
                            .arg(oneLine)));
    QCOMPARE(form.Label1->width(), XPixelsAtScreen(10800));
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() == 96.0)
        QCOMPARE(form.Label1->width(), 720);
}

void Form1LayoutTest::arrangeWindow_data()
{
    QTest::addColumn<QString>("quoteText");

    QTest::newRow("one line") << "A\r";
    QTest::newRow("empty quote") << "";
    QTest::newRow("four lines") << "A\rB\rC\rD\r";
    QTest::newRow("wrapped line") << Repeated(QStringLiteral("wrapping words "), 60) + u'\r';
    // Far taller than any screen: no upper limit is applied.
    QTest::newRow("taller than the screen") << Repeated(QStringLiteral("line\r"), 400);
}

void Form1LayoutTest::arrangeWindow()
{
    QFETCH(QString, quoteText);

    Form1 form;
    const QRect labelBefore = form.Label1->geometry();
    form.SetQuoteText(quoteText);
    const QRect label = form.Label1->geometry();
    form.ArrangeWindow();

    // Only the button's top and the window's height change.
    QCOMPARE(form.Label1->geometry(), label);
    QCOMPARE(label.topLeft(), labelBefore.topLeft());
    QCOMPARE(form.width(), XPixelsAtScreen(11340));
    QCOMPARE(form.btnAck->x(), XPixelsAtScreen(4680));
    QCOMPARE(form.btnAck->size(), QSize(XPixelsAtScreen(1815), YPixelsAtScreen(495)));

    // The twip sums of the arrangement, each rounded to whole pixels once.
    const double dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const double buttonTopTwips = 960 + label.height() * kTwipsPerInch / dpiY + 1;
    QCOMPARE(form.btnAck->y(), YPixelsAtScreen(buttonTopTwips));
    // The outer height ends 460 twips below the button; until the window is
    // shown nothing frames it, so all of that is client area.
    const int outerHeight = YPixelsAtScreen(buttonTopTwips + 495 + 460);
    QCOMPARE(form.height(), outerHeight);

    // Shown, the frame takes its share, but the client area still reaches
    // 90 twips below the button.
    form.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QMargins frame = form.windowHandle()->frameMargins();
    const int clientHeight = std::max(outerHeight - frame.top() - frame.bottom(),
                                      YPixelsAtScreen(buttonTopTwips + 495 + 90));
    QTRY_COMPARE(form.height(), clientHeight);
    QCOMPARE(form.width(), XPixelsAtScreen(11340));
    QCOMPARE(form.frameGeometry().size(),
             QSize(form.width() + frame.left() + frame.right(), clientHeight + frame.top() + frame.bottom()));
    QCOMPARE(form.Label1->geometry(), label);

    // Centred on the screen; a window taller than the screen's free area
    // starts at its top instead, its title bar in reach.
    const QRect screen = form.screen()->geometry();
    const QRect available = form.screen()->availableGeometry();
    const QRect outer = form.frameGeometry();
    QCOMPARE(outer.x(), screen.x() + (screen.width() - outer.width()) / 2);
    if (outer.height() <= available.height())
        QCOMPARE(outer.y(), screen.y() + (screen.height() - outer.height()) / 2);
    else
        QCOMPARE(outer.y(), available.y());
}

void Form1LayoutTest::tallerQuoteGrowsWindow_data()
{
    QTest::addColumn<QString>("tallerQuote");

    QTest::newRow("three more lines") << "A\rB\rC\rD\r";
    QTest::newRow("one blank line more") << "A\r\r";
    QTest::newRow("wrapped line") << Repeated(QStringLiteral("wrapping words "), 60) + u'\r';
}

void Form1LayoutTest::tallerQuoteGrowsWindow()
{
    QFETCH(QString, tallerQuote);

    Form1 shortForm;
    shortForm.SetQuoteText(QStringLiteral("A\r"));
    shortForm.ArrangeWindow();
    Form1 tallForm;
    tallForm.SetQuoteText(tallerQuote);
    tallForm.ArrangeWindow();
    shortForm.ShowWindow();
    tallForm.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&shortForm));
    QVERIFY(QTest::qWaitForWindowExposed(&tallForm));

    const int labelGrowth = tallForm.Label1->height() - shortForm.Label1->height();
    QVERIFY(labelGrowth > 0);
    // Each twip sum rounds to whole pixels on its own: one pixel either way.
    auto sameGrowth = [labelGrowth](int growth) { return qAbs(growth - labelGrowth) <= 1; };
    const int buttonGrowth = tallForm.btnAck->y() - shortForm.btnAck->y();
    const int outerGrowth = tallForm.frameGeometry().height() - shortForm.frameGeometry().height();
    const int clientGrowth = tallForm.height() - shortForm.height();
    QVERIFY2(sameGrowth(buttonGrowth) && sameGrowth(outerGrowth) && sameGrowth(clientGrowth),
             qPrintable(QStringLiteral("label +%1, button +%2, outer +%3, client +%4")
                            .arg(labelGrowth)
                            .arg(buttonGrowth)
                            .arg(outerGrowth)
                            .arg(clientGrowth)));
}

void Form1LayoutTest::tooTallWindowOverflows_data()
{
    QTest::addColumn<int>("labelPixels");
    QTest::addColumn<bool>("overflows");

    // No window is taller than 32,767 pixels.
    QTest::newRow("well under the largest window") << 25000 << false;
    QTest::newRow("label alone past the largest window") << 40000 << true;
}

void Form1LayoutTest::tooTallWindowOverflows()
{
    QFETCH(int, labelPixels);
    QFETCH(bool, overflows);

    Form1 form;
    const int lines = int(qint64(labelPixels) * 100 / LinesHeightPixels(form, 100));
    // The quote's band finds a quote too tall for any window while laying it
    // out; the arrangement finds a window that the button makes too tall.
    std::optional<Failure> failure;
    try {
        form.SetQuoteText(Repeated(QStringLiteral("line\r"), lines));
    } catch (const Failure &quoteFailure) {
        failure = quoteFailure;
    }
    if (!failure) {
        QCOMPARE(form.Label1->height(), LinesHeightPixels(form, lines));
        failure = ArrangeFailure(form);
    }
    if (!overflows) {
        QVERIFY2(!failure, failure ? qPrintable(failure->ErrorDescription) : "");
        QVERIFY(form.height() <= 32767);
        return;
    }
    QVERIFY2(failure, "a window taller than 32,767 pixels was arranged");
    QCOMPARE(failure->ErrorCode, 6);
    QCOMPARE(failure->ErrorDescription, QStringLiteral("Overflow"));
}

void Form1LayoutTest::handResizeMovesNothing()
{
    Form1 form;
    form.SetQuoteText(QStringLiteral("A\rB\r"));
    form.ArrangeWindow();
    form.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect label1 = form.Label1->geometry();
    const QRect label2 = form.Label2->geometry();
    const QRect button = form.btnAck->geometry();

    const QSize wanted(form.width() + 300, form.height() + 200);
    form.resize(wanted);
    QTRY_COMPARE(form.size(), wanted);
    QCOMPARE(form.Label1->geometry(), label1);
    QCOMPARE(form.Label2->geometry(), label2);
    QCOMPARE(form.btnAck->geometry(), button);
}

void Form1LayoutTest::maximisedThenRestored_data()
{
    QTest::addColumn<Qt::WindowState>("state");

    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

void Form1LayoutTest::maximisedThenRestored()
{
    QFETCH(Qt::WindowState, state);

    Form1 form;
    form.SetQuoteText(QStringLiteral("A\rB\r"));
    form.ArrangeWindow();
    form.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect arranged = form.geometry();
    const QRect button = form.btnAck->geometry();

    // Maximised, the window's size is the user's: nothing shrinks it back.
    form.setWindowState(state);
    QTRY_VERIFY(form.width() > arranged.width());
    QCoreApplication::processEvents();
    QVERIFY(form.width() > arranged.width());
    QCOMPARE(form.btnAck->geometry(), button);

    form.setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(form.geometry(), arranged);
    QCOMPARE(form.btnAck->geometry(), button);
}

void Form1LayoutTest::fontsAndColours()
{
    Form1 form;
    form.SetQuoteText(QStringLiteral("WWWW\r"));

    struct Expected {
        QWidget *widget;
        const char *family;
        double pointSize;
    };
    const Expected expected[] = {
        {&form, "Comic Sans MS", 15.75},
        {form.Label2, "Comic Sans MS", 15.75},
        {form.Label1, "MS Sans Serif", 12.0},
        {form.btnAck, "Comic Sans MS", 24.0},
    };
    for (const Expected &item : expected) {
        // The families asked for; what stands in for them is fontconfig's or
        // the program's choice, below.
        const QFont font = item.widget->font();
        QCOMPARE(font.family(), QString::fromLatin1(item.family));
        QCOMPARE(font.pointSizeF(), item.pointSize);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    }

    // Where no "MS Sans Serif" is installed, the quote is in DejaVu Sans
    // whatever else is installed.
    if (!QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")));
        QCOMPARE(QFontInfo(form.Label1->font()).family(), QStringLiteral("DejaVu Sans"));
    }

    QCOMPARE(form.Label1->palette().color(QPalette::Window), QColor(0, 0, 0));
    QCOMPARE(form.Label1->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QVERIFY(form.Label1->autoFillBackground());

    // As drawn: a black band with yellow letters.
    const QImage image = form.Label1->grab().toImage();
    QCOMPARE(QColor(image.pixel(image.width() - 1, image.height() - 1)), QColor(0, 0, 0));
    bool yellowInk = false;
    for (int y = 0; y < image.height() && !yellowInk; ++y) {
        for (int x = 0; x < image.width() && !yellowInk; ++x)
            yellowInk = QColor(image.pixel(x, y)) == QColor(255, 255, 0);
    }
    QVERIFY2(yellowInk, "no yellow pixel in the quote label");
}

QTEST_MAIN(Form1LayoutTest)
#include "tst_Form1Layout.moc"
