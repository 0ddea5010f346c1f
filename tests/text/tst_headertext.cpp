// The header above the quote and the window's title as plain texts, with
// no widget: the header's blanks and isolates, the title's version numbers.

#include "tests/common/HeaderTextRows.h"
#include "text/HeaderText.h"

#include <QTest>

using namespace quoteshow;

class HeaderTextTest : public QObject {
    Q_OBJECT

private slots:
    void headerText_data();
    void headerText();
    void windowTitle_data();
    void windowTitle();
};

void HeaderTextTest::headerText_data()
{
    testing::addHeaderTextRows();
}

void HeaderTextTest::headerText()
{
    QFETCH(QString, quotePath);
    QFETCH(int, chosenQuote);
    QFETCH(QString, expected);

    QCOMPARE(quoteshow::headerText(quotePath, chosenQuote), expected);
}

void HeaderTextTest::windowTitle_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("expected");

    // Plain decimal numbers: no leading blanks, no padding.
    QTest::newRow("single digits") << 2 << 0 << 4 << "Prod- Desc, Vers 2.0.4 by Maker";
    QTest::newRow("several digits") << 10 << 20 << 304 << "Prod- Desc, Vers 10.20.304 by Maker";
}

void HeaderTextTest::windowTitle()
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

QTEST_GUILESS_MAIN(HeaderTextTest)
#include "tst_headertext.moc"
