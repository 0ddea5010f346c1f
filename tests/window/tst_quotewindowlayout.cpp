// The quote window's geometry: the stored description converted at the
// screen's DPI, the header's fit, the arrangement applied (its numbers are
// tst_arrangement's), and the fonts and colours the widgets take.

#include "tests/common/AskedToolTip.h"
#include "tests/common/Isolates.h"
#include "text/HeaderText.h"
#include "tests/common/QuoteLines.h"
#include "tests/common/QuoteWindows.h"
#include "window/Arrangement.h"
#include "window/FontChoice.h"
#include "window/QuoteBand.h"
#include "window/QuoteWindow.h"
#include "window/StoredLayout.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTest>
#include <QWindow>

#include <cmath>

using namespace quoteshow;
using namespace quoteshow::testing;

namespace {

constexpr double kTwipsPerInch = 1440.0;
// How long an absence is watched for: what a change sets going follows it
// within a few event-loop turns.
constexpr int kNothingFollowsMs = 500;

// Worked out here from the screen, not taken from the window's own scale.
int xPixelsAtScreen(double twips)
{
    return int(std::lround(twips * QGuiApplication::primaryScreen()->logicalDotsPerInchX() / kTwipsPerInch));
}

int yPixelsAtScreen(double twips)
{
    return int(std::lround(twips * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / kTwipsPerInch));
}

// The quote as a header row sees it: the header box's text laid out as the
// box lays it out.
QRect headerLaidOut(const QuoteWindow &form)
{
    const QRect box = headerIn(form)->contentsRect();
    return headerIn(form)->fontMetrics().boundingRect(QRect(0, 0, box.width(), 1 << 20),
                                                      Qt::AlignHCenter | Qt::TextWordWrap, headerIn(form)->text());
}

// The longest path of the form "/srv/abab.../q.txt" whose header fits the
// box, or that path with `morePairs` more "ab" in its folder's name.
QString pathThatJustFits(int morePairs)
{
    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    const QRect box = headerIn(form)->contentsRect();
    QString fitting;
    for (int pairs = 1; pairs < 200; ++pairs) {
        const QString path = QStringLiteral("/srv/") + QStringLiteral("ab").repeated(pairs) + QStringLiteral("/q.txt");
        const QRect laidOut = headerIn(form)->fontMetrics().boundingRect(
            QRect(0, 0, box.width(), 1 << 20), Qt::AlignHCenter | Qt::TextWordWrap, headerText(path, 5));
        if (laidOut.width() > box.width() || laidOut.height() > box.height())
            break;
        fitting = path;
    }
    if (morePairs > 0)
        fitting.insert(5, QStringLiteral("ab").repeated(morePairs));
    return fitting;
}

} // namespace

class QuoteWindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storedGeometry();
    void headerShowsWholeLines_data();
    void headerShowsWholeLines();
    void quoteNumberWholeAtScreenWidth_data();
    void quoteNumberWholeAtScreenWidth();
    void fitsTheScreenItIsOn();
    void arrangeWindow_data();
    void arrangeWindow();
    void tallerQuoteGrowsWindow_data();
    void tallerQuoteGrowsWindow();
    void handResizeMovesNothing();
    void maximisedThenRestored_data();
    void maximisedThenRestored();
    void fontsAndColours();
};

void QuoteWindowLayoutTest::initTestCase()
{
    QVERIFY(QGuiApplication::primaryScreen());
    qInfo("screen logical DPI %g x %g", QGuiApplication::primaryScreen()->logicalDotsPerInchX(),
          QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

void QuoteWindowLayoutTest::storedGeometry()
{
    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());

    QCOMPARE(form.width(), xPixelsAtScreen(11340));
    QCOMPARE(bandIn(form)->geometry().topLeft(), QPoint(xPixelsAtScreen(360), yPixelsAtScreen(960)));
    QCOMPARE(bandIn(form)->width(), xPixelsAtScreen(10800));
    QCOMPARE(headerIn(form)->geometry(),
             QRect(xPixelsAtScreen(2640), yPixelsAtScreen(240), xPixelsAtScreen(5895), yPixelsAtScreen(615)));
    QCOMPARE(okButtonIn(form)->x(), xPixelsAtScreen(4680));
    QCOMPARE(okButtonIn(form)->size(), QSize(xPixelsAtScreen(1815), yPixelsAtScreen(495)));

    // At the usual 96 dpi a twip is 1/15 pixel: the numbers a reader checks
    // against the stored description by hand.
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() == 96.0) {
        QCOMPARE(form.width(), 756);
        QCOMPARE(bandIn(form)->geometry().topLeft(), QPoint(24, 64));
        QCOMPARE(bandIn(form)->width(), 720);
        QCOMPARE(headerIn(form)->geometry(), QRect(176, 16, 393, 41));
    }
}

void QuoteWindowLayoutTest::headerShowsWholeLines_data()
{
    QTest::addColumn<QString>("quotePath");
    // Parts of the path that must show in full: its start and its file name.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shortened");

    QTest::newRow("short path") << "Jokes.TXT" << "Jokes.TXT" << "Jokes.TXT" << false;
    QTest::newRow("path that just fits") << pathThatJustFits(0) << "/srv/" << "/q.txt" << false;
    QTest::newRow("one pair more") << pathThatJustFits(1) << "/" << "/q.txt" << true;
    // 57 characters.
    QTest::newRow("57 characters") << "/home/someone/Documents/Quotes/Collected/Wise Sayings.txt"
                                   << "/" << "/Wise Sayings.txt" << true;
    // 150 characters.
    QTest::newRow("150 characters")
        << "/home/someone/Documents/Quotes/Collected over many years/From friends and family/"
           "Sorted by theme/Work and rest/Mondays and Fridays/The best of all.txt"
        << "/" << "/The best of all.txt" << true;
    // Too long to show even on its own: both its ends show.
    QTest::newRow("long name without blanks")
        << "/home/someone/" + QStringLiteral("QuotesWithoutAnyBlank").repeated(8) + ".txt"
        << QString(QChar(0x2026)) + "/Quo" << ".txt" << true;
    QTest::newRow("right-to-left name")
        << QStringLiteral("/home/someone/Documents/Quotes/") + QString::fromUtf8("אמרות חכמים.txt")
        << "/" << QString::fromUtf8("/אמרות חכמים.txt") << true;
}

void QuoteWindowLayoutTest::headerShowsWholeLines()
{
    QFETCH(QString, quotePath);
    QFETCH(QString, start);
    QFETCH(QString, name);
    QFETCH(bool, shortened);

    const QRect stored(xPixelsAtScreen(2640), yPixelsAtScreen(240), xPixelsAtScreen(5895), yPixelsAtScreen(615));
    QuoteWindow form(quotePath, quoteOf(QStringLiteral("A\r"), 5), startupTitle());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // A fixed box, its text centred and wrapped within it.
    QCOMPARE(headerIn(form)->geometry(), stored);
    QVERIFY(headerIn(form)->wordWrap());
    QVERIFY(headerIn(form)->alignment() & Qt::AlignHCenter);

    // Only whole lines: nothing runs past the box's bottom or sides.
    const QRect laidOut = headerLaidOut(form);
    const QSize box = headerIn(form)->contentsRect().size();
    QVERIFY2(laidOut.height() <= box.height() && laidOut.width() <= box.width(),
             qPrintable(QStringLiteral("header laid out %1 x %2 px in a %3 x %4 px box")
                            .arg(laidOut.width())
                            .arg(laidOut.height())
                            .arg(box.width())
                            .arg(box.height())));

    // Which names stay is tst_headerfit's; here the box as the window has it.
    const QString shown = withoutIsolates(headerIn(form)->text());
    const QString whole = QStringLiteral("File: ") + quotePath + QStringLiteral("  Quote # 5");
    QVERIFY2(shown.startsWith(QStringLiteral("File: ") + start), qPrintable(shown));
    QVERIFY2(shown.endsWith(name + QStringLiteral("  Quote # 5")), qPrintable(shown));
    if (!shortened) {
        QCOMPARE(shown, whole);
    } else {
        // Shorter than it was, an ellipsis where names or characters went.
        const QString path = shown.mid(6, shown.size() - 6 - 11);
        QVERIFY2(path.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(path.size() < quotePath.size());
    }

    // The whole header stays available to screen readers and as a tooltip,
    // which is built only once it is asked for.
    QCOMPARE(withoutIsolates(headerIn(form)->accessibleName()), whole);
    QCOMPARE(headerIn(form)->toolTip(), QString());
    QCOMPARE(withoutIsolates(askedToolTip(headerIn(form))).remove(QChar(QChar::LineSeparator)), whole);
}

void QuoteWindowLayoutTest::quoteNumberWholeAtScreenWidth_data()
{
    QTest::addColumn<QString>("quotePath");

    QTest::newRow("short name") << "Jokes.TXT";
    QTest::newRow("sample's path") << "/home/someone/quoteshow/examples/Jokes.TXT";
    QTest::newRow("long name without blanks") << "/srv/" + QStringLiteral("QuotesWithoutAnyBlank").repeated(8) + ".txt";
}

// On any screen, however narrow (this runs on 320-, 400- and 480-px ones as
// well): "Quote # n" whole inside the header box, which may have grown,
// and the band, the button and the window below it.
void QuoteWindowLayoutTest::quoteNumberWholeAtScreenWidth()
{
    QFETCH(QString, quotePath);

    QuoteWindow form(quotePath, quoteOf(QStringLiteral("A\r"), 32767), startupTitle());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QString text = headerIn(form)->text();
    const QRect box = headerIn(form)->contentsRect();
    QTextLayout layout(text, headerIn(form)->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = headerIn(form)->fontMetrics().leading();
    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        top = std::ceil(top + leading);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    const QString number = QStringLiteral("Quote # 32767");
    QVERIFY2(text.endsWith(number), qPrintable(text));
    const QTextLine numberLine = layout.lineForTextPosition(int(text.size() - number.size()));
    QCOMPARE(layout.lineForTextPosition(int(text.size() - 1)).lineNumber(), numberLine.lineNumber());
    QVERIFY2(numberLine.naturalTextWidth() <= box.width() && numberLine.y() + numberLine.height() <= box.height(),
             qPrintable(QStringLiteral("\"%1\" in a %2 x %3 px box").arg(text).arg(box.width()).arg(box.height())));

    // Everything in the window, top to bottom: header, band, button.
    QVERIFY(headerIn(form)->geometry().right() < form.width());
    QVERIFY(bandIn(form)->y() > headerIn(form)->geometry().bottom());
    QVERIFY(okButtonIn(form)->y() > bandIn(form)->geometry().bottom());
    QVERIFY(okButtonIn(form)->geometry().bottom() < form.height());
}

// Sized and placed for the screen the window is on, the primary one, also
// where another screen starts at the same origin, as separate X screens do
// (this runs with a 320 x 240 screen before a 1024 x 768 one as well).
void QuoteWindowLayoutTest::fitsTheScreenItIsOn()
{
    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r"), 1), startupTitle());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(form.windowHandle()->screen(), QGuiApplication::primaryScreen());
    QVERIFY2(available.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("window %1,%2 %3x%4 on a %5x%6 screen")
                            .arg(form.frameGeometry().x()).arg(form.frameGeometry().y())
                            .arg(form.frameGeometry().width()).arg(form.frameGeometry().height())
                            .arg(available.width()).arg(available.height())));
}

void QuoteWindowLayoutTest::arrangeWindow_data()
{
    QTest::addColumn<QString>("quoteText");

    QTest::newRow("one line") << "A\r";
    QTest::newRow("empty quote") << "";
    QTest::newRow("four lines") << "A\rB\rC\rD\r";
    QTest::newRow("wrapped line") << QStringLiteral("wrapping words ").repeated(60) + u'\r';
    // Far taller than any screen: the window keeps to the screen's available
    // area and the band scrolls.
    QTest::newRow("taller than the screen") << QStringLiteral("line\r").repeated(400);
    // More lines than the screen has pixels, in a script that falls back
    // to another face: it surely scrolls.
    QTest::newRow("2,000 lines of Japanese") << QStringLiteral(u"日本語の文を一行に書く\r").repeated(2000);
}

// Where the band shows: in its scroller when it has one.
QRect shownBand(const QuoteWindow &form)
{
    if (const auto *scroller = form.findChild<QScrollArea *>(QStringLiteral("Label1Scroller")))
        return scroller->geometry();
    return bandIn(form)->geometry();
}

void QuoteWindowLayoutTest::arrangeWindow()
{
    QFETCH(QString, quoteText);

    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(quoteText), startupTitle());
    const QScreen *screen = form.screen();
    // The quote's height: the band's own where it shows whole; where it
    // scrolls, any height past the tallest band is arranged alike.
    const int quoteHeight = bandIn(form)->height();

    // Only the button's top, the window's size and, where the window
    // would be taller than the screen, the band's shown height differ from
    // the stored description.
    const QRect storedBand(xPixelsAtScreen(360), yPixelsAtScreen(960), xPixelsAtScreen(10800), 0);
    const auto arrangedLabel = [&](const WindowArrangement &arrangement) {
        return QRect(storedBand.topLeft(), QSize(storedBand.width(), arrangement.bandHeightPixels));
    };
    QCOMPARE(okButtonIn(form)->x(), xPixelsAtScreen(4680));
    QCOMPARE(okButtonIn(form)->size(), QSize(xPixelsAtScreen(1815), yPixelsAtScreen(495)));

    // The window takes the arrangement for its band's height, frame and
    // screen; tst_arrangement works its numbers out by hand. Until the window
    // is shown nothing frames it.
    const auto arrangedFor = [&](const QMargins &frame) {
        return arrangedWindow(TwipScale::forScreen(screen), quoteHeight, frame, screen->geometry(),
                              screen->availableGeometry(), screen->devicePixelRatio())
            .value();
    };
    const WindowArrangement unframed = arrangedFor(QMargins());
    QCOMPARE(okButtonIn(form)->y(), unframed.buttonTopPixels);
    QCOMPARE(form.size(), unframed.clientPixels);
    QCOMPARE(shownBand(form), arrangedLabel(unframed));

    // Scrolled, the band is as wide as the scroll bar leaves and shows the
    // lines a band of that width lays out. A quote of more lines than the
    // screen has pixels surely scrolls, and is laid out at that width alone.
    const auto *scroller = form.findChild<QScrollArea *>(QStringLiteral("Label1Scroller"));
    const bool surelyScrolls = quoteText.count(u'\r') > screen->availableGeometry().height();
    QVERIFY(scroller || !surelyScrolls);
    if (scroller) {
        QCOMPARE(bandIn(form)->width(), scroller->width() - scroller->verticalScrollBar()->sizeHint().width());
        QuoteBand reference;
        reference.setFont(bandIn(form)->font());
        reference.resize(bandIn(form)->width(), 20);
        reference.setQuote(testing::quoteLines(quoteText));
        QCOMPARE(bandIn(form)->height(), reference.height());
        const std::vector<QuoteBand::PaintedLine> shown = bandIn(form)->paintedLines();
        const std::vector<QuoteBand::PaintedLine> expected = reference.paintedLines();
        QCOMPARE(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i].paragraph, expected[i].paragraph);
            QCOMPARE(shown[i].textStart, expected[i].textStart);
            QCOMPARE(shown[i].textLength, expected[i].textLength);
            QCOMPARE(shown[i].rect, expected[i].rect);
        }
    }
    if (surelyScrolls)
        QCOMPARE(bandIn(form)->laidOutWidths(), QList<int>{bandIn(form)->width()});

    // Shown, it is fitted again to the frame it was given.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const WindowArrangement framed = arrangedFor(form.windowHandle()->frameMargins());
    QTRY_COMPARE(form.size(), framed.clientPixels);
    QCOMPARE(okButtonIn(form)->y(), framed.buttonTopPixels);
    QCOMPARE(form.frameGeometry().topLeft(), framed.framePositionPixels);
    QCOMPARE(shownBand(form), arrangedLabel(framed));
    QVERIFY(screen->availableGeometry().contains(form.frameGeometry()));
    if (surelyScrolls)
        QCOMPARE(bandIn(form)->laidOutWidths(), QList<int>{bandIn(form)->width()});
}

void QuoteWindowLayoutTest::tallerQuoteGrowsWindow_data()
{
    QTest::addColumn<QString>("tallerQuote");

    QTest::newRow("three more lines") << "A\rB\rC\rD\r";
    QTest::newRow("one blank line more") << "A\r\r";
    QTest::newRow("wrapped line") << QStringLiteral("wrapping words ").repeated(60) + u'\r';
}

void QuoteWindowLayoutTest::tallerQuoteGrowsWindow()
{
    QFETCH(QString, tallerQuote);

    QuoteWindow shortForm(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    QuoteWindow tallForm(QStringLiteral("Jokes.TXT"), quoteOf(tallerQuote), startupTitle());
    shortForm.show();
    tallForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shortForm));
    QVERIFY(QTest::qWaitForWindowExposed(&tallForm));

    const int labelGrowth = bandIn(tallForm)->height() - bandIn(shortForm)->height();
    QVERIFY(labelGrowth > 0);
    // Each twip sum rounds to whole pixels on its own: one pixel either way.
    auto sameGrowth = [labelGrowth](int growth) { return qAbs(growth - labelGrowth) <= 1; };
    const int buttonGrowth = okButtonIn(tallForm)->y() - okButtonIn(shortForm)->y();
    const int outerGrowth = tallForm.frameGeometry().height() - shortForm.frameGeometry().height();
    const int clientGrowth = tallForm.height() - shortForm.height();
    QVERIFY2(sameGrowth(buttonGrowth) && sameGrowth(outerGrowth) && sameGrowth(clientGrowth),
             qPrintable(QStringLiteral("label +%1, button +%2, outer +%3, client +%4")
                            .arg(labelGrowth)
                            .arg(buttonGrowth)
                            .arg(outerGrowth)
                            .arg(clientGrowth)));
}

void QuoteWindowLayoutTest::handResizeMovesNothing()
{
    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\rB\r")), startupTitle());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect label1 = bandIn(form)->geometry();
    const QRect label2 = headerIn(form)->geometry();
    const QRect button = okButtonIn(form)->geometry();

    const QSize wanted(form.width() + 300, form.height() + 200);
    form.resize(wanted);
    QTRY_COMPARE(form.size(), wanted);
    QCOMPARE(bandIn(form)->geometry(), label1);
    QCOMPARE(headerIn(form)->geometry(), label2);
    QCOMPARE(okButtonIn(form)->geometry(), button);
}

void QuoteWindowLayoutTest::maximisedThenRestored_data()
{
    QTest::addColumn<Qt::WindowState>("state");

    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

void QuoteWindowLayoutTest::maximisedThenRestored()
{
    QFETCH(Qt::WindowState, state);

    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\rB\r")), startupTitle());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect arranged = form.geometry();
    const QRect button = okButtonIn(form)->geometry();

    // Maximised, the window's size is the user's: nothing shrinks it back,
    // however late, while the events that follow are handled.
    form.setWindowState(state);
    QTRY_VERIFY(form.width() > arranged.width());
    for (QDeadlineTimer deadline(kNothingFollowsMs); !deadline.hasExpired();) {
        QTest::qWait(10);
        QVERIFY(form.width() > arranged.width());
    }
    QCOMPARE(okButtonIn(form)->geometry(), button);

    form.setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(form.geometry(), arranged);
    QCOMPARE(okButtonIn(form)->geometry(), button);
}

void QuoteWindowLayoutTest::fontsAndColours()
{
    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("WWWW\r")), startupTitle());

    // Each widget takes the font of its description (what those fonts are and
    // resolve to: tst_fontchoice).
    struct Expected {
        QWidget *widget;
        const StoredLayout::FontDescription &font;
    };
    const Expected expected[] = {
        {&form, StoredLayout::kWindowFont},
        {headerIn(form), StoredLayout::kWindowFont},
        {bandIn(form), StoredLayout::kQuoteFont},
        {okButtonIn(form), StoredLayout::kOkButtonFont},
    };
    for (const Expected &item : expected)
        QCOMPARE(item.widget->font(), fontFor(item.font));

    QCOMPARE(bandIn(form)->palette().color(QPalette::Window), QColor(0, 0, 0));
    QCOMPARE(bandIn(form)->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QVERIFY(bandIn(form)->autoFillBackground());

    // As drawn: a black band with yellow letters.
    const QImage image = bandIn(form)->grab().toImage();
    QCOMPARE(QColor(image.pixel(image.width() - 1, image.height() - 1)), QColor(0, 0, 0));
    bool yellowInk = false;
    for (int y = 0; y < image.height() && !yellowInk; ++y) {
        for (int x = 0; x < image.width() && !yellowInk; ++x)
            yellowInk = QColor(image.pixel(x, y)) == QColor(255, 255, 0);
    }
    QVERIFY2(yellowInk, "no yellow pixel in the quote label");
}

QTEST_MAIN(QuoteWindowLayoutTest)
#include "tst_quotewindowlayout.moc"
