// The quote's text as the band reads it, with no widget: its code points,
// the bounds past which a quote is an overflow, and the pieces a long line is
// laid out in. The bounds' figures are written out here as numbers.

#include "text/CodePoints.h"
#include "text/QuoteBounds.h"

#include <QTest>

using namespace quoteshow;

namespace {

constexpr int kQuoteCharsAtBound = 524288;
constexpr int kMostQuoteLines = 32766;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;
constexpr int kMostChangesInWords = 16384;
constexpr int kCharsPerPiece = 16384;

const QString kLatinHebrew = QStringLiteral(u"a\u05D0");
// PHOENICIAN LETTER ALF: right-to-left, and two UTF-16 units.
const QString kLatinPhoenician = QStringLiteral(u"a\U00010900");
const QString kGrinning = QStringLiteral(u"\U0001F600");

QString markedLetter(int marks)
{
    return u'a' + QString(marks, QChar(0x301));
}

} // namespace

class QuoteBoundsTest : public QObject {
    Q_OBJECT

private slots:
    void codePoints_data();
    void codePoints();
    void withinQuoteBounds_data();
    void withinQuoteBounds();
    void pieceLength_data();
    void pieceLength();
};

void QuoteBoundsTest::codePoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<int>>("values");

    QTest::newRow("empty") << QString() << QList<int>{} << QList<int>{};
    QTest::newRow("two letters") << QStringLiteral("ab") << QList<int>{0, 1} << QList<int>{0x61, 0x62};
    QTest::newRow("a pair between letters")
        << u'a' + kGrinning + u'b' << QList<int>{0, 1, 3} << QList<int>{0x61, 0x1F600, 0x62};
    QTest::newRow("a high surrogate at the end")
        << QStringLiteral(u"a") + QChar(0xD83D) << QList<int>{0, 1} << QList<int>{0x61, 0xD83D};
    QTest::newRow("a low surrogate first")
        << QChar(0xDE00) + QStringLiteral(u"a") << QList<int>{0, 1} << QList<int>{0xDE00, 0x61};
    QTest::newRow("a high surrogate before a letter")
        << QChar(0xD83D) + QStringLiteral(u"a") << QList<int>{0, 1} << QList<int>{0xD83D, 0x61};
    QTest::newRow("two high surrogates and a low one")
        << QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00) << QList<int>{0, 1} << QList<int>{0xD83D, 0x1F600};
}

void QuoteBoundsTest::codePoints()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, values);

    QList<int> seenPositions;
    QList<int> seenValues;
    for (const CodePoint c : CodePoints(text)) {
        seenPositions += int(c.position);
        seenValues += int(c.value);
    }
    QCOMPARE(seenPositions, positions);
    QCOMPARE(seenValues, values);
}

void QuoteBoundsTest::withinQuoteBounds_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("within");

    QTest::newRow("no lines") << QStringList{} << true;
    QTest::newRow("a blank line") << QStringList{""} << true;
    // Each line's end counts one character.
    QTest::newRow("the most characters") << QStringList{QString(kQuoteCharsAtBound - 1, u'x')} << true;
    QTest::newRow("one character more") << QStringList{QString(kQuoteCharsAtBound, u'x')} << false;
    const QString halfLine(kQuoteCharsAtBound / 2 - 1, u'x');
    QTest::newRow("the most characters in two lines") << QStringList{halfLine, halfLine} << true;
    QTest::newRow("one character more in two lines") << QStringList{halfLine, halfLine + u'x'} << false;

    // Lines as shown: each line of the quote, and one more for each carriage
    // return, line feed, line or paragraph separator inside a line.
    QTest::newRow("the most lines") << QStringList(kMostQuoteLines, QStringLiteral("line")) << true;
    QTest::newRow("one line more") << QStringList(kMostQuoteLines + 1, QStringLiteral("line")) << false;
    QTest::newRow("the most lines by paragraph separators")
        << QStringList{QString(kMostQuoteLines - 1, QChar(kParagraphSeparator))} << true;
    QTest::newRow("one line more by a paragraph separator")
        << QStringList{QString(kMostQuoteLines, QChar(kParagraphSeparator))} << false;
    QTest::newRow("one line more by a line separator")
        << QStringList{QString(kMostQuoteLines, QChar(kLineSeparator))} << false;
    QTest::newRow("the most lines by line feeds") << QStringList{QString(kMostQuoteLines - 1, u'\n')} << true;
    QTest::newRow("one line more by carriage returns") << QStringList{QString(kMostQuoteLines, u'\r')} << false;
    QTest::newRow("lines split in two, the most")
        << QStringList(kMostQuoteLines / 2, QStringLiteral(u"a\u2028b")) << true;
    QTest::newRow("lines split in two, one line more")
        << QStringList(kMostQuoteLines / 2, QStringLiteral(u"a\u2028b")) + QStringList{"c"} << false;

    // n pairs of two letters and one more letter: 2n changes, none where a
    // line may break.
    const int n = kMostChangesInWords / 2;
    QTest::newRow("Latin and Hebrew in turn, at the bound") << QStringList{kLatinHebrew.repeated(n) + u'a'} << true;
    QTest::newRow("Latin and Hebrew in turn, one change past") << QStringList{kLatinHebrew.repeated(n + 1)} << false;
    // A letter outside the BMP counts once, as one character.
    QTest::newRow("Latin and Phoenician in turn, at the bound")
        << QStringList{kLatinPhoenician.repeated(n) + u'a'} << true;
    QTest::newRow("Latin and Phoenician in turn, one change past")
        << QStringList{kLatinPhoenician.repeated(n + 1)} << false;
    // Digits after a Hebrew letter are a run of their own, after a Latin one
    // they run with it.
    const QString hebrewDigit = QStringLiteral(u"\u05D01");
    QTest::newRow("Hebrew and digits in turn, at the bound") << QStringList{hebrewDigit.repeated(n) + u'\u05D0'}
                                                             << true;
    QTest::newRow("Hebrew and digits in turn, one change past") << QStringList{hebrewDigit.repeated(n + 1)} << false;
    QTest::newRow("Latin letters and digits in turn") << QStringList{QStringLiteral("a1").repeated(20000)} << true;
    // Each isolate inside a word is a change, the letters around it none.
    const QString isolated = QStringLiteral(u"\u2066a");
    QTest::newRow("isolates inside a word, at the bound") << QStringList{u'a' + isolated.repeated(kMostChangesInWords)}
                                                          << true;
    QTest::newRow("isolates inside a word, one past") << QStringList{u'a' + isolated.repeated(kMostChangesInWords + 1)}
                                                      << false;
    // A line's start is a place to break: lines of 8,000 characters (7,999
    // changes each) and one of 387 (386) make 16,384.
    const QString line8000 = kLatinHebrew.repeated(4000);
    QTest::newRow("lines in turn, at the bound") << QStringList{line8000, line8000, kLatinHebrew.repeated(193) + u'a'}
                                                 << true;
    QTest::newRow("lines in turn, one change past") << QStringList{line8000, line8000, kLatinHebrew.repeated(194)}
                                                    << false;
    // The run goes on into the next line: after a line ending in Hebrew
    // (16,383 changes), "(a" changes inside a word, as does the Hebrew after.
    QTest::newRow("a run into the next line, at the bound") << QStringList{kLatinHebrew.repeated(n), "(a"} << true;
    QTest::newRow("a run into the next line, one change past")
        << QStringList{kLatinHebrew.repeated(n), QStringLiteral(u"(a\u05D0")} << false;
    // 16,400 changes, each after a blank.
    QTest::newRow("Latin and Hebrew words in turn") << QStringList{QStringLiteral(u"ab \u05D0\u05D1 ").repeated(8200)}
                                                    << true;
    // Han, Hiragana and Katakana: six changes in eleven characters, 18,000
    // in all, each where a line may break.
    QTest::newRow("Japanese") << QStringList{QStringLiteral(u"私はテストを書きます。").repeated(3000)} << true;
}

void QuoteBoundsTest::withinQuoteBounds()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, within);

    QCOMPARE(quoteshow::withinQuoteBounds(lines), within);
}

void QuoteBoundsTest::pieceLength_data()
{
    QTest::addColumn<QString>("rest");
    // -1 where a cluster is longer than one drawn character may be.
    QTest::addColumn<int>("length");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("a short line") << QStringLiteral("abc") << 3;
    QTest::newRow("a piece's worth") << QString(kCharsPerPiece, u'x') << kCharsPerPiece;
    QTest::newRow("longer than a piece") << QString(20000, u'x') << kCharsPerPiece;
    QTest::newRow("a pair across the piece's end") << QString(kCharsPerPiece - 1, u'x') + kGrinning + u'y'
                                                   << kCharsPerPiece - 1;
    QTest::newRow("a marked letter across the piece's end")
        << QString(kCharsPerPiece - 4, u'x') + markedLetter(10) + QStringLiteral("yyy") << kCharsPerPiece - 4;
    QTest::newRow("a letter with the most marks one character may carry") << markedLetter(31) << 32;
    QTest::newRow("a letter with one mark more") << markedLetter(32) << -1;
    QTest::newRow("a letter with too many marks after the piece's end")
        << QString(kCharsPerPiece, u'x') + markedLetter(40) << -1;
}

void QuoteBoundsTest::pieceLength()
{
    QFETCH(QString, rest);
    QFETCH(int, length);

    const std::optional<qsizetype> piece = quoteshow::pieceLength(rest);
    QCOMPARE(piece ? int(*piece) : -1, length);
}

QTEST_GUILESS_MAIN(QuoteBoundsTest)
#include "tst_quotebounds.moc"
