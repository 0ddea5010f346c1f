// The quote's lines as the band shows them and as they are copied: a NUL
// made visible, every line (a blank one too) ended by a line feed.

#include "text/QuoteText.h"

#include <QTest>

using namespace quoteshow;

class QuoteTextTest : public QObject {
    Q_OBJECT

private slots:
    void copiedQuoteText_data();
    void copiedQuoteText();
};

void QuoteTextTest::copiedQuoteText_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("copied");

    const QChar replacement(QChar::ReplacementCharacter);
    QTest::newRow("no lines copy as nothing") << QStringList() << QString();
    QTest::newRow("a blank quote is one line end") << QStringList{QString()} << QStringLiteral("\n");
    QTest::newRow("each line ended, the last too") << QStringList{"A", "BC"} << QStringLiteral("A\nBC\n");
    QTest::newRow("blank line kept between two")
        << QStringList{"A", QString(), "B"} << QStringLiteral("A\n\nB\n");
    QTest::newRow("a NUL as the band shows it")
        << QStringList{QStringLiteral("a") + QChar(QChar::Null) + u'b', QString(QChar(QChar::Null))}
        << QStringLiteral("a") + replacement + QStringLiteral("b\n") + replacement + u'\n';
    // Line ends inside a line stay as they are: the band shows them as line
    // breaks, and a pasting program reads them so.
    QTest::newRow("separators inside a line untouched")
        << QStringList{QStringLiteral("a") + QChar(0x2029) + u'b'}
        << QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b\n");
}

void QuoteTextTest::copiedQuoteText()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, copied);

    QCOMPARE(quoteshow::copiedQuoteText(lines), copied);
    for (const QString &line : lines)
        QVERIFY(!shownQuoteLine(line).contains(QChar(QChar::Null)));
}

QTEST_GUILESS_MAIN(QuoteTextTest)
#include "tst_quotetext.moc"
