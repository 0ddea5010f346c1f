// The texts the quote window shows: header, title, and quote and path shown
// exactly as written, never read as markup.

#include "resources/VersionInfo.h"
#include "tests/common/AskedToolTip.h"
#include "tests/common/HeaderTextRows.h"
#include "tests/common/Isolates.h"
#include "tests/common/ProgramTitle.h"
#include "text/HeaderText.h"
#include "tests/common/QuoteWindows.h"
#include "window/QuoteWindow.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

using namespace quoteshow;
using namespace quoteshow::testing;

namespace {

// The rightmost column holding a pixel that differs from the label's
// background, or -1 for a blank label.
int inkRightColumn(QWidget *label)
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

class QuoteWindowTextsTest : public QObject {
    Q_OBJECT

private slots:
    void headerText_data();
    void headerText();
    void programTitle();
    void shownLiterally_data();
    void shownLiterally();
    void spokenDescription_data();
    void spokenDescription();
};

void QuoteWindowTextsTest::headerText_data()
{
    addHeaderTextRows();
}

void QuoteWindowTextsTest::headerText()
{
    QFETCH(QString, quotePath);
    QFETCH(int, chosenQuote);
    QFETCH(QString, expected);

    QuoteWindow form(quotePath, quoteOf(QStringLiteral("A\r"), chosenQuote), startupTitle());
    QCOMPARE(headerIn(form)->text(), expected);
}

void QuoteWindowTextsTest::programTitle()
{
    // The build's names and version, put together as tst_headertext checks.
    const QString expected = quoteshow::testing::programTitle();
    QCOMPARE(productTitle(readVersionInfo()), expected);

    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    QCOMPARE(form.windowTitle(), expected);
}

void QuoteWindowTextsTest::shownLiterally_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("bold tags") << "<b>bold</b>";
    QTest::newRow("comparisons") << "a < b and c > d";
    QTest::newRow("entity") << "&amp;";
    QTest::newRow("image tag") << "<img src=x>";
    QTest::newRow("html document") << "<html><body><h1>Big</h1></body></html>";
}

void QuoteWindowTextsTest::shownLiterally()
{
    QFETCH(QString, text);

    QuoteWindow form(text, quoteOf(text + u'\r', 3), startupTitle());

    QCOMPARE(bandIn(form)->text(), text);
    // Screen readers too are given it literally, never as markup.
    const QAccessibleInterface *band = QAccessible::queryAccessibleInterface(bandIn(form));
    QVERIFY(band);
    QCOMPARE(band->text(QAccessible::Name), text);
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

void QuoteWindowTextsTest::spokenDescription_data()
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

void QuoteWindowTextsTest::spokenDescription()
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
    // The band is heard as a label: read-only static text named by the quote.
    QAccessibleInterface *band = QAccessible::queryAccessibleInterface(bandIn(form));
    QVERIFY(band);
    QCOMPARE(band->role(), QAccessible::StaticText);
    QVERIFY(band->state().readOnly);
    QCOMPARE(band->text(QAccessible::Name), description.sliced(description.indexOf(u'\n') + 1));
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(okButtonIn(form));
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("OK"));
    QCOMPARE(okButtonIn(form)->text(), QStringLiteral("OK"));
}

QTEST_MAIN(QuoteWindowTextsTest)
#include "tst_quotewindowtexts.moc"
