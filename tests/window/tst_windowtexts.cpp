// The texts the quote window shows: header, title, and quote and path shown
// exactly as written, never read as markup.

#include "resources/VersionInfo.h"
#include "tests/common/AskedToolTip.h"
#include "tests/common/Isolates.h"
#include "tests/common/ProgramTitle.h"
#include "tests/common/QuoteWindows.h"
#include "window/QuoteWindow.h"
#include "window/WindowTexts.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

using namespace quoteshow;
using quoteshow::testing::askedToolTip;
using quoteshow::testing::bandIn;
using quoteshow::testing::headerIn;
using quoteshow::testing::okButtonIn;
using quoteshow::testing::quoteOf;
using quoteshow::testing::startupTitle;
using quoteshow::testing::withoutIsolates;

namespace {

// The rightmost column holding a pixel that differs from the label's
// background, or -1 for a blank label.
int inkRightColumn(QLabel *label)
{
    const QImage image = label->grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background)
                return x;
        }
    }
    return -1;
}

} // namespace

class WindowTextsTest : public QObject {
    Q_OBJECT

private slots:
    void headerText_data();
    void headerText();
    void windowTitle_data();
    void windowTitle();
    void programTitle();
    void shownLiterally_data();
    void shownLiterally();
    void spokenDescription_data();
    void spokenDescription();
};

void WindowTextsTest::headerText_data()
{
    QTest::addColumn<QString>("quotePath");
    QTest::addColumn<int>("chosenQuote");
    QTest::addColumn<QString>("expected");

    // Two blanks before "Quote", and a blank where a negative sign would be.
    // A path that could reorder the rest stands between U+2068 and U+2069;
    // one written left to right needs nothing around it.
    QTest::newRow("default file") << "Jokes.TXT" << 7 << QString::fromUtf8("File: Jokes.TXT  Quote # 7");
    QTest::newRow("first quote") << "q.txt" << 1 << QString::fromUtf8("File: q.txt  Quote # 1");
    QTest::newRow("largest count") << "q.txt" << 32767 << QString::fromUtf8("File: q.txt  Quote # 32767");
    QTest::newRow("zero") << "q.txt" << 0 << QString::fromUtf8("File: q.txt  Quote # 0");
    QTest::newRow("negative takes the blank's place")
        << "q.txt" << -3 << QString::fromUtf8("File: q.txt  Quote #-3");
    QTest::newRow("path with blanks and quotes")
        << "\"my quotes.txt\"" << 12 << QString::fromUtf8("File: \"my quotes.txt\"  Quote # 12");
    QTest::newRow("empty path") << "" << 2 << QString::fromUtf8("File:   Quote # 2");
    QTest::newRow("right-to-left name") << QString::fromUtf8("שלום.txt") << 5
                                        << QString::fromUtf8("File: \u2068שלום.txt\u2069  Quote # 5");
}

void WindowTextsTest::headerText()
{
    QFETCH(QString, quotePath);
    QFETCH(int, chosenQuote);
    QFETCH(QString, expected);

    QCOMPARE(quoteshow::headerText(quotePath, chosenQuote), expected);

    QuoteWindow form(quotePath, quoteOf(QStringLiteral("A\r"), chosenQuote), startupTitle());
    QCOMPARE(headerIn(form)->text(), expected);
}

void WindowTextsTest::windowTitle_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("expected");

    // Plain decimal numbers: no leading blanks, no padding.
    QTest::newRow("single digits") << 2 << 0 << 4 << "Prod- Desc, Vers 2.0.4 by Maker";
    QTest::newRow("several digits") << 10 << 20 << 304 << "Prod- Desc, Vers 10.20.304 by Maker";
}

void WindowTextsTest::windowTitle()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, expected);

    VersionInfo info;
    info.productName = QStringLiteral("Prod");
    info.fileDescription = QStringLiteral("Desc");
    info.companyName = QStringLiteral("Maker");
    info.major = major;
    info.minor = minor;
    info.revision = revision;
    QCOMPARE(productTitle(info), expected);
}

void WindowTextsTest::programTitle()
{
    // The build's names and version, put together as windowTitle() checks.
    const QString expected = quoteshow::testing::programTitle();
    QCOMPARE(productTitle(readVersionInfo()), expected);

    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    QCOMPARE(form.windowTitle(), expected);
}

void WindowTextsTest::shownLiterally_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("bold tags") << "<b>bold</b>";
    QTest::newRow("comparisons") << "a < b and c > d";
    QTest::newRow("entity") << "&amp;";
    QTest::newRow("image tag") << "<img src=x>";
    QTest::newRow("html document") << "<html><body><h1>Big</h1></body></html>";
}

void WindowTextsTest::shownLiterally()
{
    QFETCH(QString, text);

    QuoteWindow form(text, quoteOf(text + u'\r', 3), startupTitle());

    QCOMPARE(bandIn(form)->text(), text);
    QCOMPARE(bandIn(form)->textFormat(), Qt::PlainText);
    const QString header = QStringLiteral("File: ") + text + QStringLiteral("  Quote # 3");
    // The box may show the longer ones shortened; their end is still literal.
    QVERIFY2(withoutIsolates(headerIn(form)->text()).endsWith(text.right(5) + QStringLiteral("  Quote # 3")),
             qPrintable(headerIn(form)->text()));
    QCOMPARE(headerIn(form)->textFormat(), Qt::PlainText);
    QCOMPARE(withoutIsolates(headerIn(form)->accessibleName()), header);
    // The tooltip guesses rich text; whatever it holds must read as typed.
    const QString asked = askedToolTip(headerIn(form));
    QTextDocument toolTip;
    if (Qt::mightBeRichText(asked))
        toolTip.setHtml(asked);
    else
        toolTip.setPlainText(asked);
    QCOMPARE(withoutIsolates(toolTip.toPlainText()), header);

    // Drawn as typed: the ink ends where the literal characters end, not
    // where a rendering of the markup would.
    const int literalAdvance = bandIn(form)->fontMetrics().horizontalAdvance(text);
    const int inkRight = inkRightColumn(bandIn(form));
    QVERIFY2(inkRight > 0, "the quote band draws nothing");
    QVERIFY2(qAbs(inkRight + 1 - literalAdvance) <= 3,
             qPrintable(QStringLiteral("ink ends at %1, the literal text is %2 px wide")
                            .arg(inkRight + 1)
                            .arg(literalAdvance)));
}

void WindowTextsTest::spokenDescription_data()
{
    QTest::addColumn<QString>("quotePath");
    QTest::addColumn<QString>("quoteText");
    QTest::addColumn<QString>("description");

    QTest::newRow("one-word quote") << "Jokes.TXT" << "Hello\r"
                                    << QString::fromUtf8("File: Jokes.TXT  Quote # 4\nHello");
    QTest::newRow("two-line quote")
        << "Jokes.TXT" << "An apple a day\rkeeps the doctor away.\r"
        << QString::fromUtf8("File: Jokes.TXT  Quote # 4\nAn apple a day\nkeeps the doctor away.");
    // The box shows this path shortened; the description has all of it.
    QTest::newRow("long path") << "/home/someone/Documents/Quotes/Collected/Wise Sayings.txt" << "Hello\r"
                               << QString::fromUtf8("File: /home/someone/Documents/"
                                                    "Quotes/Collected/Wise Sayings.txt"
                                                    "  Quote # 4\nHello");
    // Each name isolated within the isolated path where one could reorder.
    QTest::newRow("right-to-left folder") << QString::fromUtf8("/srv/שלום/q.txt") << "Hello\r"
                                          << QString::fromUtf8("File: \u2068/\u2068srv\u2069/\u2068שלום\u2069/"
                                                               "\u2068q.txt\u2069\u2069  Quote # 4\nHello");
}

void WindowTextsTest::spokenDescription()
{
    QFETCH(QString, quotePath);
    QFETCH(QString, quoteText);
    QFETCH(QString, description);

    QuoteWindow form(quotePath, quoteOf(quoteText, 4), startupTitle());
    const QString shownQuote = bandIn(form)->text();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // What a screen reader reads of the window as it appears.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window);
    QCOMPARE(window->text(QAccessible::Description), description);
    QCOMPARE(window->text(QAccessible::Name), form.windowTitle());
    // Nothing else changes: the quote as shown, the button's name.
    QCOMPARE(bandIn(form)->text(), shownQuote);
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(okButtonIn(form));
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("OK"));
    QCOMPARE(okButtonIn(form)->text(), QStringLiteral("OK"));
}

QTEST_MAIN(WindowTextsTest)
#include "tst_windowtexts.moc"
