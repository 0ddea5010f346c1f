// Collecting the chosen quote's lines from the line table: the slots
// between its separators.

#include "quotes/AssembleQuote.h"
#include "quotes/Failure.h"
#include "quotes/LineTable.h"
#include "tests/common/FailureCapture.h"

#include <QTest>

using namespace quoteshow;
using quoteshow::testing::failureRaisedBy;

namespace {

// The rows write a quote's lines each ended by a carriage return, as a
// file of carriage-return lines holds them.
QStringList linesEndedByCr(const QString &text)
{
    // Splitting on CR leaves one empty piece after the last CR, and removeLast drops it: "B\rC\r"
    // gives ["B","C",""] and then ["B","C"], while "" gives [""] and then no lines. A text that
    // does not end in CR would lose its last line, so every row ends each of its lines with CR.
    QStringList lines = text.split(u'\r');
    lines.removeLast();
    return lines;
}

} // namespace

class AssembleQuoteTest : public QObject {
    Q_OBJECT

private slots:
    void assemblesQuote_data();
    void assemblesQuote();
    void refusesQuoteByItsBytes_data();
    void refusesQuoteByItsBytes();
};

void AssembleQuoteTest::assemblesQuote_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<int>("chosenQuote");
    QTest::addColumn<QString>("quoteText");
    QTest::addColumn<int>("errorCode"); // 0: the quote is assembled

    const QByteArray twoQuotes("A\r***\rB\rC\r***\rD");

    QTest::newRow("A sep B, quote 1") << QByteArray("A\r***\rB\r") << 1 << "A\r" << 0;
    QTest::newRow("A sep B unterminated, quote 1") << QByteArray("A\r***\rB") << 1 << "A\r" << 0;
    QTest::newRow("A sep B, after last separator") << QByteArray("A\r***\rB\r") << 2 << "B\r" << 0;
    QTest::newRow("two quotes, quote 1") << twoQuotes << 1 << "A\r" << 0;
    QTest::newRow("two quotes, quote 2") << twoQuotes << 2 << "B\rC\r" << 0;
    QTest::newRow("two quotes, after last separator") << twoQuotes << 3 << "D\r" << 0;
    // Numbers outside 1..count+1 assemble to no lines instead of failing.
    QTest::newRow("two quotes, number past the last quote") << twoQuotes << 4 << "" << 0;
    QTest::newRow("two quotes, number 0") << twoQuotes << 0 << "" << 0;
    QTest::newRow("ends with separator, after last separator")
        << QByteArray("A\r***\r") << 2 << "" << 0;
    // Without a separator every line is quote 1, and nothing more: no
    // empty line under it.
    QTest::newRow("no separator") << QByteArray("A\rB") << 1 << "A\rB\r" << 0;
    QTest::newRow("one line, no separator") << QByteArray("hello") << 1 << "hello\r" << 0;
    QTest::newRow("one line and a line feed, no separator") << QByteArray("hello\n") << 1 << "hello\r" << 0;
    QTest::newRow("one terminated line, no separator") << QByteArray("hello\r\n") << 1 << "hello\r" << 0;
    // A separator on the first line leaves quote 1 with no lines.
    QTest::newRow("first line separator, quote 1") << QByteArray("***\rA\r***\r") << 1 << "" << 0;
    QTest::newRow("first line separator, quote 2") << QByteArray("***\rA\r***\r") << 2 << "A\r" << 0;
    QTest::newRow("separators in a row, empty quote")
        << QByteArray("A\r***\r***\rB\r***\r") << 2 << "" << 0;
    QTest::newRow("separators in a row, next quote")
        << QByteArray("A\r***\r***\rB\r***\r") << 3 << "B\r" << 0;
    QTest::newRow("blank line inside quote")
        << QByteArray("A\r\rB\r***\r") << 1 << "A\r\rB\r" << 0;
    // The stored lines carry no terminators, so CRLF and LF files come back with one CR after each
    // line.
    QTest::newRow("crlf file gives cr only")
        << QByteArray("A\r\nB\r\n***\r\nC\r\n") << 1 << "A\rB\r" << 0;
    QTest::newRow("lf only file, quote 1")
        << QByteArray("A\nB\n***\nC\n") << 1 << "A\rB\r" << 0;
    QTest::newRow("lf only file, after last separator")
        << QByteArray("A\nB\n***\nC\n") << 2 << "C\r" << 0;
    // A stray carriage return leaves the line feeds of the rest line ends.
    QTest::newRow("lf lines and one cr keep quote 1 apart")
        << QByteArray("A\nB\n***\nC\r") << 1 << "A\rB\r" << 0;
    // Read in one go, a quote's line ends are found again as the scan found them.
    QTest::newRow("crlf then lf is two line ends")
        << QByteArray("A\r\n\nB\r\n***\r\n") << 1 << "A\r\rB\r" << 0;
    QTest::newRow("cr then crlf is two line ends") << QByteArray("A\r\r\nB\r***") << 1 << "A\r\rB\r" << 0;
    // The explicit length keeps the zero bytes. After the mark, 'A' and CR are whole units, and
    // the lone LF byte is an odd last byte read as U+FFFD, so the file holds the lines A and
    // U+FFFD and no separator.
    QTest::newRow("utf-16 le, odd byte after a cr")
        << QByteArray("\xFF\xFE" "A\0\r\0\n", 7) << 1 << QString("A\r") + QChar(0xFFFD) + "\r" << 0;
    // Any line starting with three asterisks is a separator whatever follows, "**** D" included,
    // so quote 2 is only C.
    QTest::newRow("text after asterisks never shown")
        << QByteArray("A\r*** by B\rC\r**** D\r") << 2 << "C\r" << 0;
    // A line with fewer than three asterisks, or with a space before them, stays in the quote.
    QTest::newRow("short asterisk lines are quote lines")
        << QByteArray("*\r**\r ***\r***\rB") << 1 << "*\r**\r ***\r" << 0;

    // assemblesQuote checks the description of this code as well as the code.
    QTest::newRow("empty file, quote 1") << QByteArray() << 1 << "" << int(ErrorCodes::SubscriptOutOfRange);
    // An empty file's table has no slot 0, whichever quote is chosen.
    QTest::newRow("empty file, quote 2") << QByteArray() << 2 << "" << int(ErrorCodes::SubscriptOutOfRange);

    const QByteArray closedQuote("A\r***\r");
    // Two lines plus 32764 make 32766, one below the size at which assembling overflows.
    QTest::newRow("32766 lines, quote 1")
        << QByteArray(closedQuote + QByteArray("x\r").repeated(32764)) << 1 << "A\r" << 0;
    QTest::newRow("32766 lines, after last separator")
        << QByteArray(closedQuote + QByteArray("x\r").repeated(32764)) << 2
        << QString("x\r").repeated(32764) << 0;
    QTest::newRow("32766 lines without separator")
        << QByteArray("x\r").repeated(32766) << 1 << QString("x\r").repeated(32766) << 0;
    // A table of 32,767 lines overflows whichever quote is chosen, even one
    // that ends early.
    QTest::newRow("32767 lines, quote 1 finished early")
        << QByteArray(closedQuote + QByteArray("x\r").repeated(32765)) << 1 << ""
        << int(ErrorCodes::Overflow);
    QTest::newRow("32767 lines, after last separator")
        << QByteArray(closedQuote + QByteArray("x\r").repeated(32765)) << 2 << ""
        << int(ErrorCodes::Overflow);
    // Every line here is a separator and quote 1 has no lines, yet the 32767 lines still overflow.
    QTest::newRow("32767 separator lines")
        << QByteArray("***\r").repeated(32767) << 1 << "" << int(ErrorCodes::Overflow);
}

void AssembleQuoteTest::assemblesQuote()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(int, chosenQuote);
    QFETCH(QString, quoteText);
    QFETCH(int, errorCode);

    // The table loads for every row, the 32767-line ones included, so only assembling is expected
    // to fail.
    const LineTable table = loadLineTable(fileBytes);
    Quote assembled;
    // failureRaisedBy catches the Failure, and assembled keeps its default value when the call
    // fails.
    const auto failure = failureRaisedBy([&] { assembled = assembleQuote(table, chosenQuote); });
    if (errorCode != 0) {
        QVERIFY2(failure.has_value(), "assembling must fail");
        QCOMPARE(failure->errorCode, errorCode);
        // The description must be the one errorDescriptionFor gives for that code, not just any
        // text.
        QCOMPARE(failure->errorDescription, errorDescriptionFor(errorCode));
        return;
    }
    QVERIFY2(!failure.has_value(),
             qPrintable(QString("failed with %1 %2").arg(failure ? failure->errorCode : 0)
                            .arg(failure ? failure->errorDescription : QString())));
    // The quote keeps the number asked for even when it is 0 or past the last quote and has no
    // lines.
    QCOMPARE(assembled.number, chosenQuote);
    QCOMPARE(assembled.lines, linesEndedByCr(quoteText));
}

// A quote's bytes are known from the table: past the bound it is refused
// before it is read. Its bytes are its lines' with their line ends, never
// the separators around it or the byte-order mark.
void AssembleQuoteTest::refusesQuoteByItsBytes_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<int>("chosenQuote");
    QTest::addColumn<qsizetype>("mostQuoteBytes");
    QTest::addColumn<QString>("quoteText");
    QTest::addColumn<int>("errorCode"); // 0: the quote is assembled

    // Quote 1's bytes are "A\r\n" and "BC\r\n", 3 + 4 = 7, so a bound of 7 passes and 6 overflows.
    // The separator line after the quote is not counted.
    const QByteArray crlfQuotes("A\r\nBC\r\n***\r\nD");
    QTest::newRow("crlf quote at its bound") << crlfQuotes << 1 << qsizetype(7) << "A\rBC\r" << 0;
    QTest::newRow("crlf quote one byte past") << crlfQuotes << 1 << qsizetype(6) << "" << int(ErrorCodes::Overflow);
    // The unterminated "DE" counts 2 bytes, with no line end added.
    QTest::newRow("unterminated last quote at its bound")
        << QByteArray("A\r***\rDE") << 2 << qsizetype(2) << "DE\r" << 0;
    QTest::newRow("unterminated last quote one byte past")
        << QByteArray("A\r***\rDE") << 2 << qsizetype(1) << "" << int(ErrorCodes::Overflow);
    // After the two mark bytes, A, CR and LF take 2 bytes each, 6 in all. The explicit length of
    // 20 keeps the zero bytes.
    const QByteArray utf16Quotes("\xFF\xFE" "A\0\r\0\n\0" "*\0*\0*\0\r\0\n\0" "B\0", 20);
    QTest::newRow("utf-16 quote at its bound, mark not counted")
        << utf16Quotes << 1 << qsizetype(6) << "A\r" << 0;
    QTest::newRow("utf-16 quote one byte past")
        << utf16Quotes << 1 << qsizetype(5) << "" << int(ErrorCodes::Overflow);
    // Quote 2 lies between two adjacent separators, so it has 0 bytes and fits a bound of 0.
    QTest::newRow("empty quote within no bytes")
        << QByteArray("A\r***\r***\rB") << 2 << qsizetype(0) << "" << 0;
    // With a bound of 0 the empty table's out-of-range error is still the one raised, not an
    // overflow.
    QTest::newRow("empty file still out of range")
        << QByteArray() << 1 << qsizetype(0) << "" << int(ErrorCodes::SubscriptOutOfRange);
}

void AssembleQuoteTest::refusesQuoteByItsBytes()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(int, chosenQuote);
    QFETCH(qsizetype, mostQuoteBytes);
    QFETCH(QString, quoteText);
    QFETCH(int, errorCode);

    const LineTable table = loadLineTable(fileBytes);
    Quote assembled;
    const auto failure = failureRaisedBy([&] { assembled = assembleQuote(table, chosenQuote, mostQuoteBytes); });
    // A call with no failure reads as code 0, so a row that must succeed fails here on any error,
    // and a row that must fail fails here on success.
    QCOMPARE(failure ? failure->errorCode : 0, errorCode);
    // On failure assembled keeps its empty default, so rows with an error expect no lines at all
    // and nothing partly read.
    QCOMPARE(assembled.lines, linesEndedByCr(quoteText));
}

QTEST_GUILESS_MAIN(AssembleQuoteTest)
#include "tst_assemblequote.moc"
