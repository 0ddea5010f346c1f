// Turning a quote file's bytes into text: UTF-16 after its byte-order mark;
// otherwise each line UTF-8 when the line is valid UTF-8, Windows-1252 byte
// by byte when it is not.

#include "quotes/LineTable.h"
#include "quotes/TextDecoding.h"
#include "tests/quotes/ReferenceWindows1252.h"

#include <QTest>

using namespace quoteshow;
using quoteshow::testing::referenceWindows1252;

namespace {

// Built from code points directly: QString::fromUcs4 would drop a leading U+FEFF.
QString chars(std::initializer_list<char32_t> codePoints)
{
    // Each code point becomes UTF-16 units by hand, a supplementary one as a high-then-low
    // surrogate pair: 0x1F600 gives two units, so an expected string has the same length and units
    // as decoded text.
    QString text;
    for (const char32_t codePoint : codePoints) {
        if (QChar::requiresSurrogates(codePoint)) {
            text += QChar(QChar::highSurrogate(codePoint));
            text += QChar(QChar::lowSurrogate(codePoint));
        } else {
            // The BMP branch keeps 0 and 0xFEFF as ordinary characters, which is what the NUL and
            // byte-order-mark rows need.
            text += QChar(char16_t(codePoint));
        }
    }
    return text;
}

} // namespace

// Data-driven: each *_data slot fills named columns row by row, and the slot of the same name
// fetches them once per row.
class TextDecodingTest : public QObject {
    Q_OBJECT

private slots:
    void decodesQuoteText_data();
    void decodesQuoteText();
    void verdictIsEachLines_data();
    void verdictIsEachLines();
    void decodesEveryWindows1252Byte();
};

// No row here has a 0x0D or 0x0A byte, so decodesQuoteText can require exactly one line for every
// row.
void TextDecodingTest::decodesQuoteText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // Valid UTF-8 is read as UTF-8.
    QTest::newRow("ascii") << QByteArray("Look before you leap.") << QString("Look before you leap.");
    // Gives the same text as the Windows-1252 row "1252 e acute", so the rows check both routes
    // and not just the resulting characters.
    QTest::newRow("utf8 e acute") << QByteArray("caf\xC3\xA9") << chars({'c', 'a', 'f', 0xE9});
    QTest::newRow("utf8 curly quotes")
        << QByteArray("\xE2\x80\x9Chi\xE2\x80\x9D") << chars({0x201C, 'h', 'i', 0x201D});
    QTest::newRow("utf8 emoji") << QByteArray("\xF0\x9F\x98\x80!") << chars({0x1F600, '!'});
    QTest::newRow("utf8 mark is no text") << QByteArray("\xEF\xBB\xBF" "A") << chars({'A'});
    // Only the leading mark is dropped; the second three bytes stay as a U+FEFF character of the
    // text.
    QTest::newRow("utf8 mark, then a bom character")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") << chars({0xFEFF});
    // The explicit size 3 keeps the NUL and the byte after it, which a plain C-string literal
    // would cut off.
    QTest::newRow("nul byte kept") << QByteArray("A\0B", 3) << chars({'A', 0, 'B'});

    // Anything else is read as Windows-1252.
    QTest::newRow("1252 curly quotes") << QByteArray("\x93hi\x94") << chars({0x201C, 'h', 'i', 0x201D});
    QTest::newRow("1252 e acute") << QByteArray("caf\xE9") << chars({'c', 'a', 'f', 0xE9});
    QTest::newRow("1252 e acute before ascii")
        << QByteArray("\xE9t\xE9") << chars({0xE9, 't', 0xE9});
    QTest::newRow("1252 euro") << QByteArray("5 \x80") << chars({'5', ' ', 0x20AC});
    QTest::newRow("1252 undefined bytes")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << chars({0x81, 0x8D, 0x8F, 0x90, 0x9D});
    // C3 A9 alone is valid UTF-8, but 0x93 is not, so all four bytes go through Windows-1252: C3
    // to U+00C3, A9 to U+00A9, 93 to U+201C.
    QTest::newRow("one bad byte makes the whole line 1252")
        << QByteArray("\xC3\xA9 \x93") << chars({0xC3, 0xA9, ' ', 0x201C});
    QTest::newRow("utf8 mark in a 1252 file") << QByteArray("\xEF\xBB\xBF\x93") << chars({0x201C});
    // E2 80 starts a three-byte sequence that never ends, so the line falls back to Windows-1252
    // and 0x80 becomes the euro sign, as in "1252 euro".
    QTest::newRow("truncated 3-byte sequence at end")
        << QByteArray("A\xE2\x80") << chars({'A', 0xE2, 0x20AC});
    QTest::newRow("truncated emoji at end")
        << QByteArray("A\xF0\x9F\x98") << chars({'A', 0xF0, 0x178, 0x2DC});
    QTest::newRow("lead byte alone at end") << QByteArray("A\xC3") << chars({'A', 0xC3});
    // Overlong forms, encoded surrogates and values past U+10FFFF all count as invalid UTF-8, so
    // each of these rows takes the byte-by-byte route.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << chars({0xC0, 0xAF});
    QTest::newRow("encoded surrogate")
        << QByteArray("\xED\xA0\x80") << chars({0xED, 0xA0, 0x20AC});
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80") << chars({0xF4, 0x0090, 0x20AC, 0x20AC});

    // After the UTF-16 mark of either byte order, UTF-16.
    QTest::newRow("utf-16 le e acute and emoji")
        << QByteArray("\xFF\xFE\xE9\x00\x3D\xD8\x00\xDE", 8) << chars({0xE9, 0x1F600});
    // In UTF-16 the unit 0x0093 stays a C1 control; only the 8-bit route maps byte 0x93 to a curly
    // quote.
    QTest::newRow("utf-16 be euro and c1 control")
        << QByteArray("\xFE\xFF\x20\xAC\x00\x93", 6) << chars({0x20AC, 0x93});
    // A single byte left after the mark makes no whole unit and decodes to one U+FFFD.
    QTest::newRow("utf-16 le, one byte after the mark") << QByteArray("\xFF\xFE" "A") << chars({0xFFFD});
    QTest::newRow("utf-16 be lone low surrogate")
        << QByteArray("\xFE\xFF\xDC\x00\x00" "A", 6) << chars({0xFFFD, 'A'});
    // FE FF counts as a mark only at the start; elsewhere they are two Windows-1252 bytes.
    QTest::newRow("bytes fe ff in a 1252 file") << QByteArray("A\xFE\xFF") << chars({'A', 0xFE, 0xFF});
}

// Here slot is a zero-based line index, with lines split at CR (or CR LF in the mixed file).
void TextDecodingTest::verdictIsEachLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");

    // Without a UTF-16 mark, UTF-8 or Windows-1252 is each line's own
    // verdict: a stray byte elsewhere in the file changes no other line.
    QTest::newRow("valid utf-8 line beside a 1252 line")
        << QByteArray("A\r\xC3\xA9\r\x93") << 1 << chars({0xE9});
    QTest::newRow("1252 line after an ascii line")
        << QByteArray("A\r\xC3\xA9\r\x93") << 2 << chars({0x201C});
    QTest::newRow("ascii line beside a 1252 line") << QByteArray("A\r\xC3\xA9\r\x93") << 0 << chars({'A'});
    QTest::newRow("utf-8 line of a utf-8 file")
        << QByteArray("A\r\xC3\xA9\r\xE2\x80\x9C") << 1 << chars({0xE9});
    QTest::newRow("1252 byte in the last line only")
        << QByteArray("\xC3\xA9\r" + QByteArray("x\r").repeated(1000) + "\xE9") << 0 << chars({0xE9});
    QTest::newRow("utf-8 sequence cut by a line end is 1252 on both sides")
        << QByteArray("\xC3\r\xA9") << 1 << chars({0xA9});
    // After a UTF-8 mark too; the mark is no part of the first line.
    QTest::newRow("utf-8 mark, 1252 first line")
        << QByteArray("\xEF\xBB\xBF\xE9\r\xC3\xA9") << 0 << chars({0xE9});
    QTest::newRow("utf-8 mark, utf-8 line after a 1252 line")
        << QByteArray("\xEF\xBB\xBF\xE9\r\xC3\xA9") << 1 << chars({0xE9});
    // UTF-16 after its mark, whatever a line's bytes would be as 8-bit text.
    QTest::newRow("utf-16 le line that is valid utf-8 as bytes")
        << QByteArray("\xFF\xFE" "A\0\r\0\xE9\0", 8) << 1 << chars({0xE9});

    // A file grown from many sources, the quote between separators: a line
    // of each kind before it, in it and after it.
    const QByteArray mixed("caf\xC3\xA9 \xE2\x80\x94 na\xC3\xAFve\r\n"
                           "note in Latin-1: \xE9\r\n"
                           "***\r\n"
                           "\x93Quoted\x94 in 1252\r\n"
                           "\xE2\x80\x9CQuoted\xE2\x80\x9D in UTF-8\r\n"
                           "***\r\n"
                           "na\xEFve\r\n"
                           "na\xC3\xAFve\r\n");
    const QString cafe = QStringLiteral("caf\u00E9 \u2014 na\u00EFve");
    QTest::newRow("mixed file, utf-8 line before the quote") << mixed << 0 << cafe;
    QTest::newRow("mixed file, 1252 line before the quote") << mixed << 1 << QStringLiteral("note in Latin-1: \u00E9");
    // Slot 3 because the "***" separator at slot 2 is a line of its own.
    QTest::newRow("mixed file, 1252 line of the quote") << mixed << 3 << QStringLiteral("\u201CQuoted\u201D in 1252");
    QTest::newRow("mixed file, utf-8 line of the quote")
        << mixed << 4 << QStringLiteral("\u201CQuoted\u201D in UTF-8");
    QTest::newRow("mixed file, 1252 line after the quote") << mixed << 6 << QStringLiteral("na\u00EFve");
    QTest::newRow("mixed file, utf-8 line after the quote") << mixed << 7 << QStringLiteral("na\u00EFve");
}

void TextDecodingTest::verdictIsEachLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, slot);
    QFETCH(QString, text);

    const LineTable table = loadLineTable(bytes);
    // LineTable::slot takes a 16-bit index, hence the narrowing cast from the int column.
    QCOMPARE(table.slot(std::int16_t(slot)), text);
}

void TextDecodingTest::decodesQuoteText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    const LineTable table = loadLineTable(bytes);
    // Checking the count first ensures slot 0 holds the whole input and not just its first line.
    QCOMPARE(int(table.lineCount()), 1);
    QCOMPARE(table.slot(0), text);
}

void TextDecodingTest::decodesEveryWindows1252Byte()
{
    // All 256 values, including CR and LF, since decodeWindows1252 is given the bytes directly and
    // splits no lines.
    QByteArray allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes.append(char(byte));

    const QString text = decodeWindows1252(allBytes);
    const QString expected = referenceWindows1252(allBytes);
    // A missing reference decoder gives an empty string; this check reports that cause before the
    // size comparisons below would fail without it.
    QVERIFY2(!expected.isEmpty(), "no windows-1252 decoder to compare with (Qt built without ICU?)");
    QCOMPARE(text.size(), 256);
    QCOMPARE(expected.size(), 256);
    // Compared one unit at a time so that a failure names the byte and both code points in hex.
    for (int byte = 0; byte < 256; ++byte) {
        QVERIFY2(text.at(byte) == expected.at(byte),
                 qPrintable(QString("byte 0x%1 gave U+%2, expected U+%3")
                                .arg(byte, 2, 16, QChar('0'))
                                .arg(text.at(byte).unicode(), 4, 16, QChar('0'))
                                .arg(expected.at(byte).unicode(), 4, 16, QChar('0'))));
    }

    // A file of every byte but the line ends is not UTF-8: one line, the same text.
    QByteArray fileBytes = allBytes;
    // Removing 0x0D and 0x0A leaves one line of 256 - 2 = 254 bytes; byte 0x80 after 0x7F is a
    // lone continuation byte, so the line is not valid UTF-8.
    fileBytes.removeIf([](char byte) { return byte == '\r' || byte == '\n'; });
    QCOMPARE(fileBytes.size(), 254);
    const LineTable table = loadLineTable(fileBytes);
    QCOMPARE(int(table.lineCount()), 1);
    QCOMPARE(table.slot(0), referenceWindows1252(fileBytes));
}

// Runs the slots under a QCoreApplication, with no widgets or display needed.
QTEST_GUILESS_MAIN(TextDecodingTest)
#include "tst_textdecoding.moc"
