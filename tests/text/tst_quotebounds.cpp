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
    QTest::addColumn<QString>("quote");
    QTest::addColumn<bool>("within");

    QTest::newRow("empty") << QString() << true;
    QTest::newRow("the most characters") << QString(kQuoteCharsAtBound, u'x') << true;
    QTest::newRow("one character more") << QString(kQuoteCharsAtBound + 1, u'x') << false;

    // Lines as shown: each carriage return ends one, and a line or
    // paragraph separator inside a line starts one more.
    QTest::newRow("the most lines") << QStringLiteral("line\r").repeated(kMostQuoteLines) << true;
    QTest::newRow("the most lines, the last without its carriage return")
        << QStringLiteral("line\r").repeated(kMostQuoteLines - 1) + QStringLiteral("line") << true;
    QTest::newRow("the most lines by paragraph separators")
        << QString(kMostQuoteLines - 1, QChar(kParagraphSeparator)) + u'\r' << true;
    QTest::newRow("one line more by a paragraph separator")
        << QString(kMostQuoteLines, QChar(kParagraphSeparator)) + u'\r' << false;
    QTest::newRow("one line more by a line separator")
        << QString(kMostQuoteLines, QChar(kLineSeparator)) + u'\r' << false;
    QTest::newRow("separators and no carriage return, one line more")
        << QString(kMostQuoteLines, QChar(kParagraphSeparator)) << false;
    QTest::newRow("lines split in two, the most")
        << QStringLiteral(u"a\u2028b\r").repeated(kMostQuoteLines / 2) << true;
    QTest::newRow("lines split in two, one line more")
        << QStringLiteral(u"a\u2028b\r").repeated(kMostQuoteLines / 2) + QStringLiteral("c\r") << false;

    // n pairs of two letters and one more letter: 2n changes, none where a
    // line may break.
    const int n = kMostChangesInWords / 2;
    QTest::newRow("Latin and Hebrew in turn, at the bound") << kLatinHebrew.repeated(n) + u'a' << true;
    QTest::newRow("Latin and Hebrew in turn, one change past") << kLatinHebrew.repeated(n + 1) << false;
    // A letter outside the BMP counts once, as one character.
    QTest::newRow("Latin and Phoenician in turn, at the bound") << kLatinPhoenician.repeated(n) + u'a' << true;
    QTest::newRow("Latin and Phoenician in turn, one change past") << kLatinPhoenician.repeated(n + 1) << false;
    // Digits after a Hebrew letter are a run of their own, after a Latin one
    // they run with it.
    const QString hebrewDigit = QStringLiteral(u"\u05D01");
    QTest::newRow("Hebrew and digits in turn, at the bound") << hebrewDigit.repeated(n) + u'\u05D0' << true;
    QTest::newRow("Hebrew and digits in turn, one change past") << hebrewDigit.repeated(n + 1) << false;
    QTest::newRow("Latin letters and digits in turn") << QStringLiteral("a1").repeated(20000) << true;
    // Each isolate inside a word is a change, the letters around it none.
    const QString isolated = QStringLiteral(u"\u2066a");
    QTest::newRow("isolates inside a word, at the bound") << u'a' + isolated.repeated(kMostChangesInWords) << true;
    QTest::newRow("isolates inside a word, one past") << u'a' + isolated.repeated(kMostChangesInWords + 1) << false;
    // A line end is a place to break: lines of 8,000 characters (7,999
    // changes each) and one of 387 (386) make 16,384.
    const QString twoLines = (kLatinHebrew.repeated(4000) + u'\r').repeated(2);
    QTest::newRow("lines in turn, at the bound") << twoLines + kLatinHebrew.repeated(193) + u'a' << true;
    QTest::newRow("lines in turn, one change past") << twoLines + kLatinHebrew.repeated(194) << false;
    // 16,400 changes, each after a blank.
    QTest::newRow("Latin and Hebrew words in turn") << QStringLiteral(u"ab \u05D0\u05D1 ").repeated(8200) << true;
    // Han, Hiragana and Katakana: six changes in eleven characters, 18,000
    // in all, each where a line may break.
    QTest::newRow("Japanese") << QStringLiteral(u"私はテストを書きます。").repeated(3000) << true;
}

void QuoteBoundsTest::withinQuoteBounds()
{
    QFETCH(QString, quote);
    QFETCH(bool, within);

    QCOMPARE(quoteshow::withinQuoteBounds(quote), within);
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
