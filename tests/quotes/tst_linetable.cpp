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

namespace {

// A text's UTF-16 units as bytes in either order; a byte-order mark is
// written only where the text starts with U+FEFF.
QByteArray utf16Bytes(QStringView text, bool bigEndian)
{
    // Each UTF-16 unit becomes two bytes and the loop adds nothing else, so a byte-order mark
    // appears only as the encoding of a leading U+FEFF unit.
    QByteArray bytes;
    for (const QChar unit : text) {
        // For U+FEFF, high is 0xFE and low is 0xFF, so big-endian order gives FE FF and
        // little-endian order gives FF FE.
        const char high = char(unit.unicode() >> 8);
        const char low = char(unit.unicode() & 0xFF);
        // Appending both bytes per unit keeps the output exactly twice the unit count; 'A'
        // (U+0041) becomes 41 00 in little-endian and 00 41 in big-endian.
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

// Little-endian form of a text; rows that want a mark pass text starting with U+FEFF.
QByteArray utf16LittleEndian(QStringView text)
{
    return utf16Bytes(text, false);
}

QByteArray utf16BigEndian(QStringView text)
{
    return utf16Bytes(text, true);
}

// Sizes of the pieces a file is read in, besides the program's own.
constexpr qsizetype kPieceSizes[] = {1, 2, 3, 7, 4096};

} // namespace

// Each _data slot fills a table of rows that QTest runs through the slot of the same name without
// the suffix, calling it once per row.
class LineTableTest : public QObject {
    Q_OBJECT

private slots:
    void splitsLines_data();
    void splitsLines();
    void detectsSeparatorLines_data();
    void detectsSeparatorLines();
    void emptyFileHasNoTable_data();
    void emptyFileHasNoTable();
    void boundsLineCount_data();
    void boundsLineCount();
};

// Every row lists all the slots from 0 through the line count, so expectedSlots is one longer than
// the line count and ends with the empty slot just past the last line.
void LineTableTest::splitsLines_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<QStringList>("expectedSlots");
    QTest::addColumn<int>("separatorCount");

    // Shared by rows whose different line-end styles must give the same three lines and one
    // separator.
    const QStringList aSepB{"A", "***", "B", ""};
    QTest::newRow("cr terminated") << QByteArray("A\r***\rB\r") << aSepB << 1;
    QTest::newRow("crlf terminated") << QByteArray("A\r\n***\r\nB\r\n") << aSepB << 1;
    QTest::newRow("no terminator after last line") << QByteArray("A\r***\rB") << aSepB << 1;
    QTest::newRow("cr and crlf mixed") << QByteArray("A\r\n***\rB\r\n") << aSepB << 1;
    QTest::newRow("lf terminated") << QByteArray("A\n***\nB\n") << aSepB << 1;
    QTest::newRow("lf only, no terminator after last line") << QByteArray("A\n***\nB") << aSepB << 1;
    // The first LF ends "A" and the second ends an empty line; the trailing empty slot makes three
    // entries for two lines.
    QTest::newRow("A lf lf gives empty second line")
        << QByteArray("A\n\n") << QStringList{"A", "", ""} << 0;
    QTest::newRow("lf only, blank lines are lines")
        << QByteArray("A\n\n\nB\n") << QStringList{"A", "", "", "B", ""} << 0;
    // A single line end still yields one empty line before the trailing empty slot.
    QTest::newRow("lone lf is one empty line") << QByteArray("\n") << QStringList{"", ""} << 0;
    QTest::newRow("lf only, no trimming")
        << QByteArray("  A \t\n B  \n\t") << QStringList{"  A \t", " B  ", "\t", ""} << 0;
    // Every line end counts wherever it is, whatever else the file holds.
    QTest::newRow("lf, cr and crlf in one file")
        << QByteArray("A\nB\rC\r\nD") << QStringList{"A", "B", "C", "D", ""} << 0;
    QTest::newRow("lf lines, crlf lines appended")
        << QByteArray("A\n***\nB\n***\nC\r\n***\r\n")
        << QStringList{"A", "***", "B", "***", "C", "***", ""} << 3;
    QTest::newRow("lf lines with a stray cr at the end")
        << QByteArray("A\n***\nB\r") << aSepB << 1;
    QTest::newRow("lf lines with a crlf at the start")
        << QByteArray("\r\nA\n***\nB\n") << QStringList{"", "A", "***", "B", ""} << 1;
    // Only CR followed by LF pairs up, so LF then CR counts as two ends and leaves an empty line
    // between A and B.
    QTest::newRow("lf cr is two line ends")
        << QByteArray("A\n\rB") << QStringList{"A", "", "B", ""} << 0;
    // The CR takes the first LF as its pair; the second LF ends an empty line of its own.
    QTest::newRow("crlf takes only one lf")
        << QByteArray("A\r\n\nB") << QStringList{"A", "", "B", ""} << 0;
    QTest::newRow("lf then crlf is two line ends")
        << QByteArray("A\n\r\nB") << QStringList{"A", "", "B", ""} << 0;
    QTest::newRow("A cr cr gives empty second line")
        << QByteArray("A\r\r") << QStringList{"A", "", ""} << 0;
    QTest::newRow("A crlf crlf gives empty second line")
        << QByteArray("A\r\n\r\n") << QStringList{"A", "", ""} << 0;
    // CR alone behaves like LF alone: one empty line, then the trailing slot.
    QTest::newRow("lone cr is one empty line") << QByteArray("\r") << QStringList{"", ""} << 0;
    QTest::newRow("lone crlf is one empty line") << QByteArray("\r\n") << QStringList{"", ""} << 0;
    QTest::newRow("blank lines are lines")
        << QByteArray("A\r\r\rB\r") << QStringList{"A", "", "", "B", ""} << 0;
    QTest::newRow("no trimming")
        << QByteArray("  A \t\r B  \r\n\t") << QStringList{"  A \t", " B  ", "\t", ""} << 0;
    // The explicit length of 5 keeps the NUL byte, which would otherwise end the literal at "A".
    QTest::newRow("nul byte inside line")
        << QByteArray("A\0B\rC", 5) << QStringList{QString("A") + QChar(0) + "B", "C", ""} << 0;
    // Line ends are looked for in words of eight bytes, 32 bytes at a time,
    // and in the text's last bytes one by one: lines across and at the edges
    // of those words and blocks, and letters outside ASCII, whose bytes pass
    // only the exact test.
    const QString a7(7, u'a');
    // Seven 'a' bytes put the CR at offset 7, the last byte of the first eight-byte word, and its
    // LF at offset 8, the first byte of the next.
    QTest::newRow("crlf across a word edge")
        << QByteArray(a7.toLatin1() + "\r\n***\r\nB") << QStringList{a7, "***", "B", ""} << 1;
    const QString a31(31, u'a');
    // Thirty-one 'a' bytes put the CR at offset 31 and its LF at offset 32, either side of the
    // first 32-byte edge.
    QTest::newRow("crlf across a 32-byte edge")
        << QByteArray(a31.toLatin1() + "\r\nB") << QStringList{a31, "B", ""} << 0;
    // Twenty two-byte letters fill 40 bytes before the CRLF, and the expected line holds 20 copies
    // of U+00E9.
    QTest::newRow("utf-8 letters before a crlf")
        << QByteArray("\xC3\xA9").repeated(20) + "\r\nB" << QStringList{QString(20, u'\u00E9'), "B", ""} << 0;
    const QString a63(63, u'a');
    // The CR sits at offset 63 and its LF at offset 64, so the pair straddles the edge between the
    // first 64 bytes and the rest.
    QTest::newRow("crlf across a block edge")
        << QByteArray(a63.toLatin1() + "\r\n***\r\nB") << QStringList{a63, "***", "B", ""} << 1;
    // The LF is the last byte before offset 64 and the CR the first after it; LF then CR is still
    // two ends, giving an empty line.
    QTest::newRow("lf ends a block, cr starts the next")
        << QByteArray(a63.toLatin1() + "\n\rB") << QStringList{a63, "", "B", ""} << 0;
    // The separator's first asterisk falls at offset 64, right after the CR at 63.
    QTest::newRow("separator starts a block")
        << QByteArray(a63.toLatin1() + "\r***") << QStringList{a63, "***", ""} << 1;
    // Sixty-two bytes of text plus CRLF make exactly 64 bytes, ending the line on the edge.
    QTest::newRow("one whole block")
        << QByteArray(QByteArray(62, 'a') + "\r\n") << QStringList{QString(62, u'a'), ""} << 0;
    // Lines of 100, 130 and 70 bytes each run past 64 bytes, and the three ends use LF, CRLF and
    // CR in turn.
    QTest::newRow("lines longer than a block")
        << QByteArray(QByteArray(100, 'a') + "\n" + QByteArray(130, 'b') + "\r\n" + QByteArray(70, 'c') + "\r")
        << QStringList{QString(100, u'a'), QString(130, u'b'), QString(70, u'c'), ""} << 0;
    // The three mark bytes plus 60 'a' bytes bring the CR to offset 63 and its LF to 64 while the
    // mark itself is dropped from the first line.
    QTest::newRow("utf-8 mark and a crlf across a block edge")
        << QByteArray("\xEF\xBB\xBF" + QByteArray(60, 'a') + "\r\n***")
        << QStringList{QString(60, u'a'), "***", ""} << 1;
    // Bytes 08-0F other than CR and LF are characters of their line.
    QTest::newRow("control bytes near cr and lf are no line ends")
        << QByteArray("A\x08\x09\x0B\x0C\x0E\x0F" "B\r\t***\n\x0B\r\n\x0E")
        << QStringList{"A\b\t\v\f\x0E\x0F" "B", "\t***", "\v", "\x0E", ""} << 0;
    // So are the bytes below 08, and 10 just after any of them.
    QTest::newRow("low control bytes near cr and lf are no line ends")
        << QByteArray("A\x01\x10\x10\x07" "B\r\x10\n\x00\r", 11)
        << QStringList{QString("A") + QChar(1) + QChar(0x10) + QChar(0x10) + QChar(7) + "B", QString(QChar(0x10)),
                       QString(QChar(0)), ""}
        << 0;
    // The CR at offset 63 is followed by a tab at 64, which is text and not the LF of a pair.
    QTest::newRow("tab after a block-edge cr")
        << QByteArray(a63.toLatin1() + "\r\t\n") << QStringList{a63, "\t", ""} << 0;
    // "*** 2" counts as a separator too, so the two separator lines give a count of 2 while the
    // trailing note stays a plain line.
    QTest::newRow("two quotes and trailing note")
        << QByteArray("An apple a day\r\nkeeps the doctor away.\r\n***\r\n"
                      "Look before you leap.\r\n*** 2\r\nTrailing note\r\n")
        << QStringList{"An apple a day", "keeps the doctor away.", "***",
                       "Look before you leap.", "*** 2", "Trailing note", ""}
        << 2;
    // A line of four asterisks counts, and separators next to each other are each counted: three
    // here.
    QTest::newRow("separators in a row")
        << QByteArray("***\r***\r****\r") << QStringList{"***", "***", "****", ""} << 3;
    // A leading byte-order mark is no part of the first line.
    QTest::newRow("utf-8 mark before separator")
        << QByteArray("\xEF\xBB\xBF***\rA\r***") << QStringList{"***", "A", "***", ""} << 2;
    // Without the third byte these two bytes are no mark; the expected line reads each byte as a
    // single character, U+00EF and U+00BB.
    QTest::newRow("the utf-8 mark's first two bytes alone are text")
        << QByteArray("\xEF\xBB") << QStringList{QStringLiteral("\u00EF\u00BB"), ""} << 0;
    // Only the first mark is dropped; the second stays as the line's first character, U+FEFF.
    QTest::newRow("utf-8 mark twice: the second is a character")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "A\n") << QStringList{QString(QChar(0xFEFF)) + "A", ""} << 0;

    // Without a UTF-16 mark each line is UTF-8 or Windows-1252 by its own
    // bytes: a line of each kind before the quote, in it and after it.
    QTest::newRow("utf-8 and 1252 lines mixed")
        << QByteArray("na\xC3\xAFve\r\nna\xEFve\r\n***\r\n\x93" "A\x94\r\n\xE2\x80\x9C" "A\xE2\x80\x9D\r\n"
                      "***\r\nfa\xE7" "ade\nfa\xC3\xA7" "ade")
        << QStringList{QStringLiteral("na\u00EFve"), QStringLiteral("na\u00EFve"), "***",
                       QStringLiteral("\u201CA\u201D"), QStringLiteral("\u201CA\u201D"), "***",
                       QStringLiteral("fa\u00E7ade"), QStringLiteral("fa\u00E7ade"), ""}
        << 2;

    // UTF-16: its units are the characters, whatever their bytes.
    QTest::newRow("utf-16 le, two quotes, crlf")
        << utf16LittleEndian(u"\uFEFFA\r\n***\r\nB\r\n***\r\n") << QStringList{"A", "***", "B", "***", ""} << 2;
    // The big-endian mark FE FF selects the other byte order, and LF alone ends each line as in
    // the single-byte rows.
    QTest::newRow("utf-16 be, two quotes, lf")
        << utf16BigEndian(u"\uFEFFA\n***\nB\n***\n") << QStringList{"A", "***", "B", "***", ""} << 2;
    // The explicit length of 22 keeps the NUL high bytes; CR LF as two units is one line end, and
    // lone LF and CR each end a line.
    QTest::newRow("utf-16 le, mixed line ends")
        << QByteArray("\xFF\xFE" "A\0\n\0*\0*\0*\0\r\0B\0\r\0\n\0C\0", 22)
        << QStringList{"A", "***", "B", "C", ""} << 1;
    // In big-endian each unit's NUL comes first; the final "B" has no line end and is still a
    // line.
    QTest::newRow("utf-16 be, cr and unterminated last line")
        << QByteArray("\xFE\xFF\0A\0\r\0B", 8) << QStringList{"A", "B", ""} << 0;
    // Bytes are read in pairs as units, so 0A 0D gives U+0D0A, 0D 0A gives U+0A0D and 41 0D gives
    // U+0D41: no line end, one line.
    QTest::newRow("utf-16 le, bytes 0a and 0d inside characters")
        << QByteArray("\xFF\xFE\x0A\x0D\x0D\x0A" "A\x0D", 8)
        << QStringList{QString(QChar(0x0D0A)) + QChar(0x0A0D) + QChar(0x0D41), ""} << 0;
    // After the mark, "A", CR and a lone byte remain; the lone byte cannot form a unit and becomes
    // U+FFFD on a line of its own.
    QTest::newRow("utf-16 le, odd byte at the end")
        << QByteArray("\xFF\xFE" "A\0\r\0B", 7) << QStringList{"A", QString(QChar(0xFFFD)), ""} << 0;
    // The leftover single byte is replaced by U+FFFD at the end of the same line as "A".
    QTest::newRow("utf-16 le, odd byte ends a line")
        << QByteArray("\xFF\xFE" "A\0B", 5) << QStringList{"A" + QString(QChar(0xFFFD)), ""} << 0;
    // The bytes 3D D8 form the high surrogate D83D; followed by 'A' instead of a low surrogate, it
    // becomes U+FFFD.
    QTest::newRow("utf-16 le, lone high surrogate")
        << QByteArray("\xFF\xFE\x3D\xD8" "A\0", 6) << QStringList{QString(QChar(0xFFFD)) + "A", ""} << 0;
    // 00 DE is a low surrogate with nothing before it and becomes U+FFFD, while the following D83D
    // DE00 pair is kept as its two units.
    QTest::newRow("utf-16 le, lone low surrogate before a pair")
        << QByteArray("\xFF\xFE\x00\xDE\x3D\xD8\x00\xDE", 8)
        << QStringList{QString(QChar(0xFFFD)) + QChar(0xD83D) + QChar(0xDE00), ""} << 0;
    // The LF between D83D and DE00 splits the pair, so each half is left unpaired and replaced by
    // U+FFFD on its own line.
    QTest::newRow("utf-16 be, a pair cut by a line end")
        << QByteArray("\xFE\xFF\xD8\x3D\0\n\xDE\x00", 8)
        << QStringList{QString(QChar(0xFFFD)), QString(QChar(0xFFFD)), ""} << 0;
    // Only the first FF FE is taken as a mark; the second is the character U+FEFF.
    QTest::newRow("utf-16 le, a second mark is a character")
        << QByteArray("\xFF\xFE\xFF\xFE" "A\0", 6) << QStringList{QString(QChar(0xFEFF)) + "A", ""} << 0;
}

void LineTableTest::splitsLines()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(QStringList, expectedSlots);
    QFETCH(int, separatorCount);

    const LineTable table = loadLineTable(fileBytes);
    // The line count excludes the trailing empty slot, hence the size minus one.
    QCOMPARE(int(table.lineCount()), expectedSlots.size() - 1);
    QCOMPARE(table.separatorCount(), separatorCount);
    QCOMPARE(slotsOf(table), expectedSlots);

    // Reads past either end of the table are refused, not answered with junk.
    for (const int outside : {-1, int(table.lineCount()) + 1}) {
        // Slot lineCount itself is readable, since every row expects it as the empty trailing
        // slot, so the refused indexes are -1 and lineCount + 1; slot takes a std::int16_t index.
        const auto failure = failureRaisedBy([&] { table.slot(std::int16_t(outside)); });
        QVERIFY2(failure.has_value(), qPrintable(QString("slot %1 was readable").arg(outside)));
        QCOMPARE(failure->errorCode, ErrorCodes::SubscriptOutOfRange);
    }

    // Taken in pieces as small as a byte, the text splits the same: a CR at
    // the end of one piece and its LF at the start of the next, a UTF-16
    // unit, a byte-order mark and a separator's asterisks split between two.
    for (const qsizetype pieceBytes : kPieceSizes) {
        // The second argument sets the size of each piece the bytes are fed in; every size in
        // kPieceSizes must give the same separators and slots.
        const LineTable pieceTable = loadLineTable(fileBytes, pieceBytes);
        const QByteArray piece = QByteArray::number(pieceBytes) + "-byte pieces";
        QVERIFY2(pieceTable.separatorCount() == separatorCount, piece.constData());
        QVERIFY2(slotsOf(pieceTable) == expectedSlots, piece.constData());
    }
}

// The rows show the rule: a line counts as a separator when its first three characters are the
// ASCII asterisk, whatever follows.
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
    // Look-alike asterisks outside ASCII do not count, in UTF-8 or either UTF-16 order.
    QTest::newRow("fullwidth asterisks") << QString::fromUtf8("\uFF0A\uFF0A\uFF0A") << false;
    QTest::newRow("asterisk operators") << QString::fromUtf8("\u2217\u2217\u2217") << false;
}

void LineTableTest::detectsSeparatorLines()
{
    QFETCH(QString, line);
    QFETCH(bool, isSeparator);

    // The line read from a file, once alone and once between quotes.
    const QByteArray alone = line.toUtf8();
    // With no line end the line is the whole file, so the count shows the test applies to an
    // unterminated last line too.
    const LineTable aloneTable = loadLineTable(alone);
    QCOMPARE(aloneTable.separatorCount(), isSeparator ? 1 : 0);

    // Framed between "A" and "B", the line under test becomes slot 1.
    const QByteArray framed = "A\r\n" + alone + "\r\nB\r\n";
    // The leading U+FEFF makes both UTF-16 encodings start with a mark; the UTF-8 framed bytes
    // carry none.
    const QString framedText = QStringLiteral("\uFEFFA\r\n") + line + QStringLiteral("\r\nB\r\n");
    for (const QByteArray &fileBytes : {framed, utf16LittleEndian(framedText), utf16BigEndian(framedText)}) {
        const LineTable framedTable = loadLineTable(fileBytes);
        // A, the line and B: the final CRLF ends B and adds no fourth line.
        QCOMPARE(int(framedTable.lineCount()), 3);
        QCOMPARE(framedTable.slot(1), line);
        QCOMPARE(framedTable.separatorCount(), isSeparator ? 1 : 0);
    }
}

void LineTableTest::emptyFileHasNoTable_data()
{
    QTest::addColumn<QByteArray>("fileBytes");

    QTest::newRow("no bytes") << QByteArray();
    // A byte-order mark alone is the mark of an empty text.
    QTest::newRow("utf-8 mark alone") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("utf-16 le mark alone") << QByteArray("\xFF\xFE");
    QTest::newRow("utf-16 be mark alone") << QByteArray("\xFE\xFF");
}

void LineTableTest::emptyFileHasNoTable()
{
    QFETCH(QByteArray, fileBytes);
    const LineTable table = loadLineTable(fileBytes);
    QCOMPARE(int(table.lineCount()), 0);
    QCOMPARE(table.separatorCount(), 0);
    // Unlike a non-empty table, where slot lineCount reads as empty, an empty table has no slot 0
    // at all.
    const auto failure = failureRaisedBy([&] { table.slot(0); });
    QVERIFY2(failure.has_value(), "an empty file must leave no slot 0");
    QCOMPARE(failure->errorCode, ErrorCodes::SubscriptOutOfRange);
    QCOMPARE(failure->errorDescription, QString("Subscript out of range"));
    for (const qsizetype pieceBytes : kPieceSizes)
        QCOMPARE(int(loadLineTable(fileBytes, pieceBytes).lineCount()), 0);
}

// 32767 is the largest std::int16_t, the type slot indexes take; the rows sit on either side of
// that count.
void LineTableTest::boundsLineCount_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<int>("lineCount"); // 0 when reading must fail with overflow
    QTest::addColumn<QString>("lastLine");

    // 32766 terminated lines fit with room for the trailing slot at index 32766.
    QTest::newRow("32766 lines") << QByteArray("x\r").repeated(32766) << 32766 << "x";
    QTest::newRow("32767 cr lines") << QByteArray("x\r").repeated(32767) << 32767 << "x";
    QTest::newRow("32767 crlf lines") << QByteArray("x\r\n").repeated(32767) << 32767 << "x";
    QTest::newRow("32767 lines last unterminated")
        << QByteArray(QByteArray("x\r").repeated(32766) + "y") << 32767 << "y";
    // Empty lines count toward the bound just as lines with text do.
    QTest::newRow("32767 empty lines") << QByteArray("\r").repeated(32767) << 32767 << "";
    QTest::newRow("32767 lf lines") << QByteArray("x\n").repeated(32767) << 32767 << "x";
    // One terminated line more than 32767 must fail instead of loading.
    QTest::newRow("32768 lines") << QByteArray("x\r").repeated(32768) << 0 << "";
    // 32767 terminated lines plus an unterminated "y" make a 32768th line.
    QTest::newRow("32768th line unterminated")
        << QByteArray(QByteArray("x\r").repeated(32767) + "y") << 0 << "";
    QTest::newRow("32768 empty lines") << QByteArray("\r").repeated(32768) << 0 << "";
    QTest::newRow("32768 lf lines") << QByteArray("x\n").repeated(32768) << 0 << "";
    // 16384 LF lines plus 16383 CRLF lines make 32767, so each CRLF counts as one end, not two.
    QTest::newRow("32767 lines, lf then crlf")
        << QByteArray(QByteArray("x\n").repeated(16384) + QByteArray("x\r\n").repeated(16383)) << 32767 << "x";
    // 16384 + 16384 = 32768 lines, one past the bound.
    QTest::newRow("32768 lines, lf then crlf")
        << QByteArray(QByteArray("x\n").repeated(16384) + QByteArray("x\r\n").repeated(16384)) << 0 << "";
    // The stray CR ends "y", the 32767th line, and adds no line after it.
    QTest::newRow("32767 lf lines and a stray cr")
        << QByteArray(QByteArray("x\n").repeated(32766) + "y\r") << 32767 << "y";
    // The mark plus 32767 "x" LF pairs of units give exactly 32767 lines.
    QTest::newRow("32767 utf-16 le lines")
        << QByteArray("\xFF\xFE" + utf16LittleEndian(u"x\n").repeated(32767)) << 32767 << "x";
    QTest::newRow("32767 utf-16 be lines")
        << QByteArray("\xFE\xFF" + utf16BigEndian(u"x\r\n").repeated(32767)) << 32767 << "x";
    // 32768 UTF-16 lines are refused like 32768 single-byte ones.
    QTest::newRow("32768 utf-16 le lines")
        << QByteArray("\xFF\xFE" + utf16LittleEndian(u"x\r").repeated(32768)) << 0 << "";
    // The odd byte is a character of a 32,768th line.
    QTest::newRow("32767 utf-16 be lines and an odd byte")
        << QByteArray("\xFE\xFF" + utf16BigEndian(u"x\r\n").repeated(32767) + 'y') << 0 << "";
    // Far past the bound, the load still fails with Overflow.
    QTest::newRow("70000 lines") << QByteArray("x\r\n").repeated(70000) << 0 << "";
}

void LineTableTest::boundsLineCount()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(int, lineCount);
    QFETCH(QString, lastLine);

    // Rows with lineCount 0 are the ones that must fail, and no row expects a loadable empty file.
    if (lineCount == 0) {
        const auto failure = failureRaisedBy([&] { loadLineTable(fileBytes); });
        QVERIFY2(failure.has_value(), "more than 32767 lines must not load");
        QCOMPARE(failure->errorCode, ErrorCodes::Overflow);
        QCOMPARE(failure->errorDescription, QString("Overflow"));
        for (const qsizetype pieceBytes : kPieceSizes) {
            const auto pieceFailure = failureRaisedBy([&] { loadLineTable(fileBytes, pieceBytes); });
            QVERIFY2(pieceFailure.has_value(), "more than 32767 lines must not load in pieces");
            QCOMPARE(pieceFailure->errorCode, ErrorCodes::Overflow);
        }
        return;
    }
    // Past this point the row loads, so its last line and the empty slot after it can be checked.
    const LineTable table = loadLineTable(fileBytes);
    QCOMPARE(int(table.lineCount()), lineCount);
    QCOMPARE(table.slot(std::int16_t(lineCount - 1)), lastLine);
    // Index lineCount is 32767 at most here, which still fits in std::int16_t.
    QVERIFY(table.slot(std::int16_t(lineCount)).isEmpty());
    // None of these rows holds a line starting with three asterisks.
    QCOMPARE(table.separatorCount(), 0);

    // The bound holds however the text comes in.
    for (const qsizetype pieceBytes : kPieceSizes) {
        // Each piece size must also stop at the same count with the same last line.
        const LineTable pieceTable = loadLineTable(fileBytes, pieceBytes);
        QCOMPARE(int(pieceTable.lineCount()), lineCount);
        QCOMPARE(pieceTable.slot(std::int16_t(lineCount - 1)), lastLine);
    }
}

// QTEST_GUILESS_MAIN builds main with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(LineTableTest)
#include "tst_linetable.moc"
