// Splitting a quote file's bytes into lines, counting separator lines, and
// the bounds of the resulting table.

#include "quotes/Failure.h"
#include "quotes/LineTable.h"
#include "tests/common/FailureCapture.h"
#include "tests/common/LineTableSlots.h"

#include <QTest>

using namespace quoteshow;
using quoteshow::testing::failureRaisedBy;
using quoteshow::testing::slotsOf;

class LineTableTest : public QObject {
    Q_OBJECT

private slots:
    void splitsLines_data();
    void splitsLines();
    void detectsSeparatorLines_data();
    void detectsSeparatorLines();
    void emptyFileHasNoTable();
    void boundsLineCount_data();
    void boundsLineCount();
};

void LineTableTest::splitsLines_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<QStringList>("expectedSlots");
    QTest::addColumn<int>("separatorCount");

    const QStringList aSepB{"A", "***", "B", ""};
    QTest::newRow("cr terminated") << QByteArray("A\r***\rB\r") << aSepB << 1;
    QTest::newRow("crlf terminated") << QByteArray("A\r\n***\r\nB\r\n") << aSepB << 1;
    QTest::newRow("no terminator after last line") << QByteArray("A\r***\rB") << aSepB << 1;
    QTest::newRow("cr and crlf mixed") << QByteArray("A\r\n***\rB\r\n") << aSepB << 1;
    // A file without any carriage return ends its lines with line feeds.
    QTest::newRow("lf terminated") << QByteArray("A\n***\nB\n") << aSepB << 1;
    QTest::newRow("lf only, no terminator after last line") << QByteArray("A\n***\nB") << aSepB << 1;
    QTest::newRow("A lf lf gives empty second line")
        << QByteArray("A\n\n") << QStringList{"A", "", ""} << 0;
    QTest::newRow("lf only, blank lines are lines")
        << QByteArray("A\n\n\nB\n") << QStringList{"A", "", "", "B", ""} << 0;
    QTest::newRow("lone lf is one empty line") << QByteArray("\n") << QStringList{"", ""} << 0;
    QTest::newRow("lf only, no trimming")
        << QByteArray("  A \t\n B  \n\t") << QStringList{"  A \t", " B  ", "\t", ""} << 0;
    // One carriage return anywhere and a lone line feed stays inside its line.
    QTest::newRow("lone lf stays inside line")
        << QByteArray("A\nB\rC") << QStringList{"A\nB", "C", ""} << 0;
    QTest::newRow("lf lines with one cr at the end")
        << QByteArray("A\n***\nB\r") << QStringList{"A\n***\nB", ""} << 0;
    QTest::newRow("lf lines with one crlf at the start")
        << QByteArray("\r\nA\n***\nB\n") << QStringList{"", "A\n***\nB\n", ""} << 0;
    QTest::newRow("lf before cr belongs to line")
        << QByteArray("A\n\rB") << QStringList{"A\n", "B", ""} << 0;
    QTest::newRow("crlf takes only one lf")
        << QByteArray("A\r\n\nB") << QStringList{"A", "\nB", ""} << 0;
    QTest::newRow("lf cr is not a terminator pair")
        << QByteArray("A\n\r\nB") << QStringList{"A\n", "B", ""} << 0;
    QTest::newRow("A cr cr gives empty second line")
        << QByteArray("A\r\r") << QStringList{"A", "", ""} << 0;
    QTest::newRow("A crlf crlf gives empty second line")
        << QByteArray("A\r\n\r\n") << QStringList{"A", "", ""} << 0;
    QTest::newRow("lone cr is one empty line") << QByteArray("\r") << QStringList{"", ""} << 0;
    QTest::newRow("lone crlf is one empty line") << QByteArray("\r\n") << QStringList{"", ""} << 0;
    QTest::newRow("blank lines are lines")
        << QByteArray("A\r\r\rB\r") << QStringList{"A", "", "", "B", ""} << 0;
    QTest::newRow("no trimming")
        << QByteArray("  A \t\r B  \r\n\t") << QStringList{"  A \t", " B  ", "\t", ""} << 0;
    QTest::newRow("nul byte inside line")
        << QByteArray("A\0B\rC", 5) << QStringList{QString("A") + QChar(0) + "B", "C", ""} << 0;
    QTest::newRow("two quotes and trailing note")
        << QByteArray("An apple a day\r\nkeeps the doctor away.\r\n***\r\n"
                      "Look before you leap.\r\n*** 2\r\nTrailing note\r\n")
        << QStringList{"An apple a day", "keeps the doctor away.", "***",
                       "Look before you leap.", "*** 2", "Trailing note", ""}
        << 2;
    QTest::newRow("separators in a row")
        << QByteArray("***\r***\r****\r") << QStringList{"***", "***", "****", ""} << 3;
    QTest::newRow("bom before separator is part of the line")
        << QByteArray("\xEF\xBB\xBF***\rA\r***")
        << QStringList{QString(QChar(0xFEFF)) + "***", "A", "***", ""} << 1;
}

void LineTableTest::splitsLines()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(QStringList, expectedSlots);
    QFETCH(int, separatorCount);

    const LineTable table = loadLineTable(fileBytes);
    QCOMPARE(int(table.lineCount), expectedSlots.size() - 1);
    QCOMPARE(table.separatorCount, separatorCount);
    QCOMPARE(slotsOf(table), expectedSlots);

    // Reads past either end of the table are refused, not answered with junk.
    for (const int outside : {-1, int(table.lineCount) + 1}) {
        const auto failure = failureRaisedBy([&] { table.slot(std::int16_t(outside)); });
        QVERIFY2(failure.has_value(), qPrintable(QString("slot %1 was readable").arg(outside)));
        QCOMPARE(failure->errorCode, ErrorCodes::SubscriptOutOfRange);
    }
}

void LineTableTest::detectsSeparatorLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("isSeparator");

    QTest::newRow("three asterisks") << QString("***") << true;
    QTest::newRow("four asterisks") << QString("****") << true;
    QTest::newRow("three asterisks and text") << QString("*** text") << true;
    QTest::newRow("three asterisks and digit") << QString("***2") << true;
    QTest::newRow("three asterisks and trailing blank") << QString("*** ") << true;
    QTest::newRow("two asterisks") << QString("**") << false;
    QTest::newRow("one asterisk") << QString("*") << false;
    QTest::newRow("empty line") << QString("") << false;
    QTest::newRow("blank before asterisks") << QString(" ***") << false;
    QTest::newRow("tab before asterisks") << QString("\t***") << false;
    QTest::newRow("letter before asterisks") << QString("x***") << false;
    QTest::newRow("asterisks split by blank") << QString("** *") << false;
    QTest::newRow("fullwidth asterisks") << QString::fromUtf8("\uFF0A\uFF0A\uFF0A") << false;
    QTest::newRow("asterisk operators") << QString::fromUtf8("\u2217\u2217\u2217") << false;
}

void LineTableTest::detectsSeparatorLines()
{
    QFETCH(QString, line);
    QFETCH(bool, isSeparator);

    QCOMPARE(isSeparatorLine(line.toUtf8()), isSeparator);

    // The same line read from a file, once alone and once between quotes.
    const QByteArray alone = line.toUtf8();
    const LineTable aloneTable = loadLineTable(alone);
    QCOMPARE(aloneTable.separatorCount, isSeparator ? 1 : 0);

    const QByteArray framed = "A\r\n" + alone + "\r\nB\r\n";
    const LineTable framedTable = loadLineTable(framed);
    QCOMPARE(int(framedTable.lineCount), 3);
    QCOMPARE(framedTable.slot(1), line);
    QCOMPARE(framedTable.separatorCount, isSeparator ? 1 : 0);
}

void LineTableTest::emptyFileHasNoTable()
{
    const LineTable table = loadLineTable(QByteArray());
    QCOMPARE(int(table.lineCount), 0);
    QCOMPARE(table.separatorCount, 0);
    const auto failure = failureRaisedBy([&] { table.slot(0); });
    QVERIFY2(failure.has_value(), "an empty file must leave no slot 0");
    QCOMPARE(failure->errorCode, ErrorCodes::SubscriptOutOfRange);
    QCOMPARE(failure->errorDescription, QString("Subscript out of range"));
}

void LineTableTest::boundsLineCount_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<int>("lineCount"); // 0 when reading must fail with overflow
    QTest::addColumn<QString>("lastLine");

    QTest::newRow("32766 lines") << QByteArray("x\r").repeated(32766) << 32766 << "x";
    QTest::newRow("32767 cr lines") << QByteArray("x\r").repeated(32767) << 32767 << "x";
    QTest::newRow("32767 crlf lines") << QByteArray("x\r\n").repeated(32767) << 32767 << "x";
    QTest::newRow("32767 lines last unterminated")
        << QByteArray(QByteArray("x\r").repeated(32766) + "y") << 32767 << "y";
    QTest::newRow("32767 empty lines") << QByteArray("\r").repeated(32767) << 32767 << "";
    QTest::newRow("32767 lf lines") << QByteArray("x\n").repeated(32767) << 32767 << "x";
    QTest::newRow("32768 lines") << QByteArray("x\r").repeated(32768) << 0 << "";
    QTest::newRow("32768th line unterminated")
        << QByteArray(QByteArray("x\r").repeated(32767) + "y") << 0 << "";
    QTest::newRow("32768 empty lines") << QByteArray("\r").repeated(32768) << 0 << "";
    QTest::newRow("32768 lf lines") << QByteArray("x\n").repeated(32768) << 0 << "";
    QTest::newRow("32768 lf lines, one cr: one line")
        << QByteArray(QByteArray("x\n").repeated(32768) + "\r") << 1 << QString("x\n").repeated(32768);
    QTest::newRow("70000 lines") << QByteArray("x\r\n").repeated(70000) << 0 << "";
}

void LineTableTest::boundsLineCount()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(int, lineCount);
    QFETCH(QString, lastLine);

    if (lineCount == 0) {
        const auto failure = failureRaisedBy([&] { loadLineTable(fileBytes); });
        QVERIFY2(failure.has_value(), "more than 32767 lines must not load");
        QCOMPARE(failure->errorCode, ErrorCodes::Overflow);
        QCOMPARE(failure->errorDescription, QString("Overflow"));
        return;
    }
    const LineTable table = loadLineTable(fileBytes);
    QCOMPARE(int(table.lineCount), lineCount);
    QCOMPARE(table.slot(std::int16_t(lineCount - 1)), lastLine);
    QVERIFY(table.slot(std::int16_t(lineCount)).isEmpty());
    QCOMPARE(table.separatorCount, 0);
}

QTEST_GUILESS_MAIN(LineTableTest)
#include "tst_linetable.moc"
