// The quote's band: wrapping within its width, each line of the quote in its
// own direction, plain text, the height that follows the text, and the
// overflow of a quote too tall for any widget. Expected positions are worked
// out from the metrics Qt reports for the band's font.

#include "quotes/Failure.h"
#include "tests/common/FailureCapture.h"
#include "tests/common/PastedText.h"
#include "tests/common/QuoteLines.h"
#include "window/QuoteBand.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QTextLayout>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

using namespace quoteshow;

namespace {

constexpr int kBandWidth = 720;
constexpr int kTallestWidgetPixels = 16777215;
// The band's bounds in characters: a drawn character (a grapheme cluster),
// a line of the band, the whole quote.
constexpr int kMostClusterChars = 32;
constexpr int kMostLineChars = 8192;
constexpr int kMostQuoteChars = 1 << 19;
// Changes of direction or script where a line cannot break, in the quote.
constexpr int kMostChangesInWords = 1 << 14;
constexpr char16_t kZeroWidthSpace = 0x200B;
constexpr char16_t kZeroWidthJoiner = 0x200D;

const QString kHebrew = QStringLiteral(u"שלום עולם, מה שלומך?");
const QString kArabic = QStringLiteral(u"مرحبا بالعالم.");
const QString kEnglish = QStringLiteral("Hello world, how are you?");

QFont bandFont()
{
    QFont font;
    font.setPointSize(12);
    return font;
}

struct Band {
    QuoteBand band;
    Band()
    {
        band.setFont(bandFont());
        band.resize(kBandWidth, 20);
    }

    // The band showing `lines` as the window shows it, yellow on black, drawn.
    QImage painted(const QStringList &lines)
    {
        band.setAutoFillBackground(true);
        QPalette palette = band.palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, Qt::yellow);
        band.setPalette(palette);
        band.setQuote(lines);
        QImage image(band.size(), QImage::Format_RGB32);
        band.render(&image);
        return image;
    }
};

// Line tops as drawText puts them: on whole pixels, the font's leading
// between lines. With every line of the font's own height, a line starts
// ceil(ascent + descent + leading) below the one before it.
int lineStepPixels(const QFontMetricsF &metrics)
{
    return int(std::ceil(metrics.ascent() + metrics.descent() + metrics.leading()));
}

int bandHeightForLines(const QFontMetricsF &metrics, int lines)
{
    return (lines - 1) * lineStepPixels(metrics) + int(std::ceil(metrics.ascent() + metrics.descent()));
}

} // namespace

class QuoteBandTest : public QObject {
    Q_OBJECT

private slots:
    void wrapsWithinBand_data();
    void wrapsWithinBand();
    void longLineBreaksAsOneLayout();
    void letterWithManyMarks();
    void stackedMarksShowWhole_data();
    void stackedMarksShowWhole();
    void directionPerLine_data();
    void directionPerLine();
    void paintsTheLayout();
    void plainText_data();
    void plainText();
    void emptyQuote();
    void copiesWhatItShows_data();
    void copiesWhatItShows();
    void heightFollowsLines_data();
    void heightFollowsLines();
    void tallQuoteLaidOutWhole_data();
    void tallQuoteLaidOutWhole();
    void boundedByCharacters_data();
    void boundedByCharacters();
    void boundedByChangesInWords_data();
    void boundedByChangesInWords();
    void clustersKeptWhole_data();
    void clustersKeptWhole();
};

void QuoteBandTest::wrapsWithinBand_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("breaksInWords");

    const QString word(300, u'x');
    QTest::newRow("300-character word") << word << true;
    QTest::newRow("words, then a 300-character word") << QStringLiteral("See this: ") + word << true;
    QTest::newRow("300 characters of a word with marks") << QStringLiteral(u"a\u0301").repeated(150) << true;
    QTest::newRow("short words") << QStringLiteral("wrapping words ").repeated(60).trimmed() << false;
    QTest::newRow("words over thousands of lines")
        << QStringLiteral("a few short words and some rather longer ones ").repeated(1000).trimmed() << false;
}

void QuoteBandTest::wrapsWithinBand()
{
    QFETCH(QString, line);
    QFETCH(bool, breaksInWords);

    Band b;
    b.band.setQuote({line});
    const std::vector<QuoteBand::PaintedLine> lines = b.band.paintedLines();

    QVERIFY(lines.size() >= 2);
    // Every character is on a line, in order, and no line reaches past the band.
    int next = 0;
    for (const QuoteBand::PaintedLine &painted : lines) {
        QCOMPARE(painted.paragraph, 0);
        QCOMPARE(painted.textStart, next);
        QVERIFY(painted.textLength > 0);
        next += painted.textLength;
        QVERIFY2(painted.rect.left() >= 0 && painted.rect.right() <= kBandWidth,
                 qPrintable(QStringLiteral("line at %1 spans %2..%3")
                                .arg(painted.textStart)
                                .arg(painted.rect.left())
                                .arg(painted.rect.right())));
    }
    QCOMPARE(next, line.size());

    // Words stay whole unless one alone is wider than the band.
    bool brokeInWord = false;
    for (std::size_t i = 1; i < lines.size(); ++i)
        brokeInWord = brokeInWord || line[lines[i].textStart - 1] != u' ';
    QCOMPARE(brokeInWord, breaksInWords);
}

// A line far longer than the band shows breaks where Qt breaks it when given
// the whole line at once.
void QuoteBandTest::longLineBreaksAsOneLayout()
{
    QString line;
    for (int i = 0; line.size() < 60000; ++i)
        line += QString(1 + i % 13, QChar(u'a' + i % 26)) + (i % 7 ? u' ' : u'-');

    Band b;
    b.band.setQuote({line});

    QTextLayout whole(line, bandFont(), &b.band);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    whole.setTextOption(option);
    whole.beginLayout();
    std::vector<std::pair<int, int>> expected;
    for (QTextLine l = whole.createLine(); l.isValid(); l = whole.createLine()) {
        l.setLineWidth(kBandWidth);
        expected.emplace_back(l.textStart(), l.textLength());
    }
    whole.endLayout();

    std::vector<std::pair<int, int>> actual;
    for (const QuoteBand::PaintedLine &painted : b.band.paintedLines())
        actual.emplace_back(painted.textStart, painted.textLength);
    QVERIFY(expected.size() > 100);
    QCOMPARE(actual, expected);
}

// A letter under the most combining marks that one drawn character may carry
// stays one character wide, on one line with the words around it.
void QuoteBandTest::letterWithManyMarks()
{
    const QString line = QStringLiteral("see a") + QString(kMostClusterChars - 1, QChar(0x301)) + QStringLiteral(" here");

    Band b;
    b.band.setQuote({line});
    const std::vector<QuoteBand::PaintedLine> lines = b.band.paintedLines();
    QCOMPARE(lines.size(), std::size_t(1));
    QCOMPARE(lines[0].textLength, line.size());
    QCOMPARE(lines[0].rect.width(), QFontMetricsF(bandFont(), &b.band).horizontalAdvance(QStringLiteral("see a here")));
}

void QuoteBandTest::stackedMarksShowWhole_data()
{
    QTest::addColumn<QStringList>("lines");

    const QString stacked = QStringLiteral("see a") + QString(20, QChar(0x301));
    QTest::newRow("one line") << QStringList{stacked};
    QTest::newRow("the first of three lines") << QStringList{stacked, "middle", "last"};
}

// Marks stacked above a letter past the font's ascent are not cut at the
// band's top edge: the band makes room for their ink. (Whether a face
// stacks them at all is its own: a face that does not leaves them within
// the line, and the band as it is.)
void QuoteBandTest::stackedMarksShowWhole()
{
    QFETCH(QStringList, lines);

    Band b;
    const QImage image = b.painted(lines);
    int inkTop = -1;
    for (int y = 0; y < image.height() && inkTop < 0; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                inkTop = y;
                break;
            }
        }
    }
    // Ink, and none on the band's first row of pixels, where a cut stack
    // would run on.
    QVERIFY2(inkTop > 0, qPrintable(QStringLiteral("ink from row %1").arg(inkTop)));
}

void QuoteBandTest::directionPerLine_data()
{
    QTest::addColumn<QStringList>("quoteLines");
    QTest::addColumn<QList<int>>("rightToLeft");

    QTest::newRow("English, then Hebrew") << QStringList{kEnglish, kHebrew} << QList<int>{0, 1};
    QTest::newRow("Hebrew, then English") << QStringList{kHebrew, kEnglish} << QList<int>{1, 0};
    QTest::newRow("Arabic, English, Arabic") << QStringList{kArabic, kEnglish, kArabic} << QList<int>{1, 0, 1};
    // A line without a strong character keeps the direction of the line above.
    QTest::newRow("digits after Hebrew") << QStringList{kHebrew, QStringLiteral("123 + 456")} << QList<int>{1, 1};
    QTest::newRow("digits first") << QStringList{QStringLiteral("123 + 456"), kHebrew} << QList<int>{0, 1};
    QTest::newRow("Hebrew after an English word") << QStringList{QStringLiteral("Shalom: ") + kHebrew}
                                                  << QList<int>{0};
}

void QuoteBandTest::directionPerLine()
{
    QFETCH(QStringList, quoteLines);
    QFETCH(QList<int>, rightToLeft);

    Band b;
    b.band.setQuote(quoteLines);
    const std::vector<QuoteBand::PaintedLine> lines = b.band.paintedLines();
    QCOMPARE(int(lines.size()), quoteLines.size());

    const QFontMetricsF metrics(bandFont(), &b.band);
    for (int i = 0; i < quoteLines.size(); ++i) {
        const QuoteBand::PaintedLine &line = lines[std::size_t(i)];
        QCOMPARE(line.paragraph, i);
        QCOMPARE(line.direction, rightToLeft[i] ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(line.rect.width(), metrics.horizontalAdvance(quoteLines[i]));
        // Left-to-right lines start at the band's left edge, right-to-left
        // lines end at its right edge.
        if (rightToLeft[i])
            QCOMPARE(line.rect.right(), qreal(kBandWidth));
        else
            QCOMPARE(line.rect.left(), 0.0);
        if (i > 0)
            QVERIFY(line.rect.top() > lines[std::size_t(i - 1)].rect.top());
    }
}

void QuoteBandTest::paintsTheLayout()
{
    Band b;
    const QImage image = b.painted({kEnglish, kHebrew});
    const std::vector<QuoteBand::PaintedLine> lines = b.band.paintedLines();
    QCOMPARE(lines.size(), std::size_t(2));

    // Ink only where the layout puts the lines (a pixel of antialiasing
    // aside), and some ink on every line.
    std::vector<int> inkOnLine(lines.size(), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                continue;
            bool onALine = false;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].rect.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5))) {
                    ++inkOnLine[i];
                    onALine = true;
                }
            }
            QVERIFY2(onALine, qPrintable(QStringLiteral("ink at %1,%2 outside the lines").arg(x).arg(y)));
        }
    }
    QVERIFY(inkOnLine[0] > 0);
    QVERIFY(inkOnLine[1] > 0);
}

void QuoteBandTest::plainText_data()
{
    QTest::addColumn<QString>("line");

    QTest::newRow("comparisons") << QStringLiteral("a < b and c > d");
    QTest::newRow("markup") << QStringLiteral("<b>bold</b> &amp; <i>not</i>");
}

void QuoteBandTest::plainText()
{
    QFETCH(QString, line);

    Band b;
    b.band.setQuote({line});
    QCOMPARE(b.band.text(), line);
    const std::vector<QuoteBand::PaintedLine> lines = b.band.paintedLines();
    QCOMPARE(lines.size(), std::size_t(1));
    QCOMPARE(lines[0].textLength, line.size());
    QCOMPARE(lines[0].rect.width(), QFontMetricsF(bandFont(), &b.band).horizontalAdvance(line));
}

void QuoteBandTest::emptyQuote()
{
    Band b;
    b.band.setQuote({});
    QCOMPARE(b.band.text(), QString());
    // The band keeps one line's height, so it stays visible.
    QCOMPARE(b.band.height(), QFontMetrics(bandFont(), &b.band).height());
    QCOMPARE(b.band.width(), kBandWidth);
}

void QuoteBandTest::copiesWhatItShows_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("shown");
    // The copy's lines, each ended as a program pasting them gets them.
    QTest::addColumn<QStringList>("copiedLines");

    QTest::newRow("one line") << QStringList{"A"} << "A" << QStringList{"A"};
    QTest::newRow("two lines") << QStringList{"A", "B"} << "A\nB" << QStringList{"A", "B"};
    QTest::newRow("one blank line") << QStringList{""} << "" << QStringList{""};
    QTest::newRow("two blank lines") << QStringList{"", ""} << "\n" << QStringList{"", ""};
    QTest::newRow("a blank line last") << QStringList{"A", ""} << "A\n" << QStringList{"A", ""};
    QTest::newRow("no lines") << QStringList{} << "" << QStringList{};
    // No font draws a NUL in any agreed way and a clipboard's text ends at
    // one: shown and copied as U+FFFD, so the line after it is copied too.
    QTest::newRow("a NUL inside a line")
        << QStringList{QStringLiteral(u"ab") + QChar(0) + QStringLiteral(u"cd"), "second"}
        << QStringLiteral(u"ab\uFFFDcd\nsecond") << QStringList{QStringLiteral(u"ab\uFFFDcd"), "second"};
    QTest::newRow("a line of one NUL") << QStringList{QString(QChar(0))} << QStringLiteral(u"\uFFFD")
                                       << QStringList{QStringLiteral(u"\uFFFD")};
}

void QuoteBandTest::copiesWhatItShows()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, shown);
    QFETCH(QStringList, copiedLines);

    Band b;
    b.band.setQuote(lines);
    QCOMPARE(b.band.text(), shown);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    b.band.copyQuote();
    QString copied;
    for (const QString &line : copiedLines)
        copied += line + testing::kPastedLineEnd;
    QCOMPARE(testing::pastedText(), copied);
}

void QuoteBandTest::heightFollowsLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("lineCount");

    QTest::newRow("one line") << QStringList{"A"} << 1;
    QTest::newRow("four lines") << QStringList{"A", "B", "C", "D"} << 4;
    QTest::newRow("an empty line between") << QStringList{"A", "", "B"} << 3;
    QTest::newRow("an empty last line") << QStringList{"A", ""} << 2;
    QTest::newRow("a line feed inside a line") << QStringList{"A\nB"} << 2;
    QTest::newRow("a blank line") << QStringList{""} << 1;
    QTest::newRow("blank lines inside") << QStringList{"A", "", "", "B"} << 4;
    QTest::newRow("a carriage return inside a line") << QStringList{"A\rB"} << 2;
    QTest::newRow("a line separator inside a line") << QStringList{QStringLiteral(u"A\u2028B")} << 2;
    QTest::newRow("a paragraph separator inside a line") << QStringList{QStringLiteral(u"A\u2029B")} << 2;
    QTest::newRow("every kind of line end") << QStringList{QStringLiteral(u"A\nB\u2028C\u2029D\rE"), "F"} << 6;
}

void QuoteBandTest::heightFollowsLines()
{
    QFETCH(QStringList, lines);
    QFETCH(int, lineCount);

    Band b;
    b.band.setQuote(lines);
    const QFontMetricsF metrics(bandFont(), &b.band);
    QCOMPARE(b.band.height(), bandHeightForLines(metrics, lineCount));
    QCOMPARE(b.band.width(), kBandWidth);
    const std::vector<QuoteBand::PaintedLine> painted = b.band.paintedLines();
    QCOMPARE(int(painted.size()), lineCount);
    for (int i = 0; i < lineCount; ++i)
        QCOMPARE(painted[std::size_t(i)].rect.top(), qreal(i * lineStepPixels(metrics)));

    // The least height counts every line, and never more than it takes.
    const int least = b.band.leastHeightFor(lines);
    QVERIFY2(least <= b.band.height(), qPrintable(QString::number(least)));
    QVERIFY2(least > (lineCount - 1) * lineStepPixels(metrics), qPrintable(QString::number(least)));

    // Laid out ahead at the narrower width it will be shown at, the band
    // keeps its width, takes the height it has there, and once that narrow
    // shows the same lines without laying the quote out again.
    constexpr int kNarrower = kBandWidth - 17;
    Band ahead;
    ahead.band.setQuote(lines, kNarrower);
    QCOMPARE(ahead.band.width(), kBandWidth);
    QCOMPARE(ahead.band.height(), bandHeightForLines(metrics, lineCount));
    ahead.band.resize(kNarrower, ahead.band.heightForWidth(kNarrower));
    const std::vector<QuoteBand::PaintedLine> aheadLines = ahead.band.paintedLines();
    QCOMPARE(int(aheadLines.size()), lineCount);
    for (int i = 0; i < lineCount; ++i)
        QCOMPARE(aheadLines[std::size_t(i)].rect.top(), qreal(i * lineStepPixels(metrics)));
    QCOMPARE(ahead.band.laidOutWidths(), QList<int>{kNarrower});
}

void QuoteBandTest::tallQuoteLaidOutWhole_data()
{
    QTest::addColumn<QStringList>("lines");
    // The band's font at this pixel size, or at its own size for 0.
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<int>("width");
    // Lines of the band; 0 for a quote whose lines wrap, each to at least one.
    QTest::addColumn<int>("bandLines");
    QTest::addColumn<bool>("overflows");

    // The band scrolls, so its height is no window's: far more lines than
    // the 32,767 pixels of the largest window hold are laid out whole.
    QStringList poem;
    for (int line = 1; line <= 2000; ++line)
        poem += QStringLiteral("Line %1 of a tall poem, with some words").arg(line);
    QTest::newRow("2,000 lines") << poem << 0 << kBandWidth << 2000 << false;
    const QString ninety = QStringLiteral("ninety characters of words that wrap ").repeated(3).left(90);
    // 90 characters are wider than 300 pixels in any face at 12 points.
    QTest::newRow("1,000 lines of 90 characters, wrapped") << QStringList(1000, ninety) << 0 << 300 << 0 << false;
    QTest::newRow("one word of 300,000 characters") << QStringList{QString(300000, u'x')} << 0 << kBandWidth << 0
                                                    << false;
    QTest::newRow("one line of 300,000 characters of words")
        << QStringList{QStringLiteral("xxxxxxx ").repeated(300000 / 8)} << 0 << kBandWidth << 0 << false;

    // No widget is taller than 16,777,215 pixels. At 1,000 pixels a letter
    // is wider than a band 10 pixels wide, so each takes a line of its own.
    QFont huge = bandFont();
    huge.setPixelSize(1000);
    const QFontMetricsF metrics(huge);
    const int mostLines =
        (kTallestWidgetPixels - int(std::ceil(metrics.ascent() + metrics.descent()))) / lineStepPixels(metrics) + 1;
    QVERIFY(bandHeightForLines(metrics, mostLines) <= kTallestWidgetPixels);
    QVERIFY(bandHeightForLines(metrics, mostLines + 1) > kTallestWidgetPixels);
    QTest::newRow("as many lines as a widget holds") << QStringList{QString(mostLines, u'x')} << 1000 << 10
                                                    << mostLines << false;
    QTest::newRow("one line more than a widget holds") << QStringList{QString(mostLines + 1, u'x')} << 1000 << 10
                                                      << 0 << true;
}

void QuoteBandTest::tallQuoteLaidOutWhole()
{
    QFETCH(QStringList, lines);
    QFETCH(int, fontPixels);
    QFETCH(int, width);
    QFETCH(int, bandLines);
    QFETCH(bool, overflows);

    Band b;
    QFont font = bandFont();
    if (fontPixels > 0)
        font.setPixelSize(fontPixels);
    b.band.setFont(font);
    b.band.resize(width, 20);
    const std::optional<Failure> failure = testing::failureRaisedBy([&] { b.band.setQuote(lines); });
    if (overflows) {
        QUOTESHOW_VERIFY_OVERFLOW(failure);
        return;
    }
    QVERIFY2(!failure, failure ? qPrintable(failure->errorDescription) : "");
    // Shown whole: every line of the quote is painted, each of the font's
    // height.
    const int quoteLines = int(lines.size());
    const std::vector<QuoteBand::PaintedLine> painted = b.band.paintedLines();
    if (bandLines > 0)
        QCOMPARE(int(painted.size()), bandLines);
    else
        QVERIFY(int(painted.size()) > quoteLines);
    QCOMPARE(painted.back().paragraph, quoteLines - 1);
    // The last line ends where the quote's last line does.
    QCOMPARE(painted.back().textStart + painted.back().textLength, int(lines.last().size()));
    QCOMPARE(b.band.height(), bandHeightForLines(QFontMetricsF(font, &b.band), int(painted.size())));
}

// Characters of no width never fill a line, and long runs of marks cost
// HarfBuzz time by the square of their length: such quotes end as an
// overflow or in a bounded number of lines, whatever their height. Unbounded,
// the longer rows take seconds to lay out and gigabytes.
void QuoteBandTest::boundedByCharacters_data()
{
    QTest::addColumn<QString>("line");
    // Lines of the band when shown; 0 for an overflow.
    QTest::addColumn<int>("leastLines");
    QTest::addColumn<int>("mostLines");

    Band b;
    const QFontMetricsF metrics(bandFont(), &b.band);
    const QString markedA = QStringLiteral(u"a\u0301");
    // Whole marked letters per line: the letter's advance, the mark none.
    const int markedPerLine = int(kBandWidth / metrics.horizontalAdvance(u'a'));
    const auto withZeroWidth = [](QChar visible, int zeroWidth) {
        return visible + QString(zeroWidth, QChar(kZeroWidthSpace));
    };

    QTest::newRow("zero-width spaces past the quote's bound")
        << QString(2 * kMostQuoteChars, QChar(kZeroWidthSpace)) << 0 << 0;
    QTest::newRow("zero-width spaces in one line past a line's bound")
        << QString(500000, QChar(kZeroWidthSpace)) << 0 << 0;
    QTest::newRow("zero-width spaces just past a line's bound")
        << QString(kMostLineChars + 1, QChar(kZeroWidthSpace)) << 0 << 0;
    QTest::newRow("zero-width spaces, a line's bound") << QString(kMostLineChars, QChar(kZeroWidthSpace)) << 1 << 1;
    QTest::newRow("zero-width joiners past the quote's bound")
        << QString(2 * kMostQuoteChars, QChar(kZeroWidthJoiner)) << 0 << 0;
    // Joiners join everything into one drawn character.
    QTest::newRow("zero-width joiners within the quote's bound")
        << QString(500000, QChar(kZeroWidthJoiner)) << 0 << 0;
    // Qt ends a line of blanks where it cuts its items: every 4,096 at most,
    // every 2,048 at least where the band picks where items end.
    QTest::newRow("blanks in one line") << QString(500000, u' ') << (500000 + kMostLineChars - 1) / kMostLineChars
                                        << 500000 / 2048 + 1;
    QTest::newRow("marked letters past the quote's bound") << markedA.repeated(kMostQuoteChars / 2 + 1) << 0 << 0;
    const int marked = 50000;
    QTest::newRow("marked letters that fit")
        << markedA.repeated(marked) << (marked + markedPerLine - 1) / markedPerLine
        << (marked + markedPerLine - 2) / (markedPerLine - 1);
    // Taller than the largest window, which the band need not fit in.
    const int manyMarked = 200000;
    QTest::newRow("marked letters taller than any window")
        << markedA.repeated(manyMarked) << (manyMarked + markedPerLine - 1) / markedPerLine
        << (manyMarked + markedPerLine - 2) / (markedPerLine - 1);
    // "x" and 159 zero-width spaces: 72-odd x a line, some 11,500 characters.
    QTest::newRow("lines of mostly zero-width spaces past a line's bound")
        << withZeroWidth(u'x', 159).repeated(1000) << 0 << 0;
    // With 50, a line holds some 3,700 characters.
    const int perLine = int(kBandWidth / metrics.horizontalAdvance(u'x'));
    QTest::newRow("lines of mostly zero-width spaces within a line's bound")
        << withZeroWidth(u'x', 50).repeated(2000) << (2000 + perLine - 1) / perLine
        << (2000 + perLine - 2) / (perLine - 1);
    QTest::newRow("a letter with the most marks one character may carry")
        << QStringLiteral("a") + QString(kMostClusterChars - 1, QChar(0x301)) << 1 << 1;
    QTest::newRow("a letter with one mark more")
        << QStringLiteral("a") + QString(kMostClusterChars, QChar(0x301)) << 0 << 0;
    QTest::newRow("a letter with a thousand marks")
        << QStringLiteral("see a") + QString(1000, QChar(0x301)) + QStringLiteral(" here") << 0 << 0;
    QTest::newRow("100,000 marks on no letter") << QString(100000, QChar(0x301)) << 0 << 0;
}

void QuoteBandTest::boundedByCharacters()
{
    QFETCH(QString, line);
    QFETCH(int, leastLines);
    QFETCH(int, mostLines);

    Band b;
    const std::optional<Failure> failure = testing::failureRaisedBy([&] { b.band.setQuote({line}); });
    if (mostLines == 0) {
        QUOTESHOW_VERIFY_OVERFLOW(failure);
        return;
    }
    QVERIFY2(!failure, failure ? qPrintable(failure->errorDescription) : "");
    // Every character on a line, in order, in a bounded number of lines.
    const std::vector<QuoteBand::PaintedLine> lines = b.band.paintedLines();
    QVERIFY2(int(lines.size()) >= leastLines && int(lines.size()) <= mostLines,
             qPrintable(QString::number(lines.size())));
    int next = 0;
    for (const QuoteBand::PaintedLine &painted : lines) {
        QCOMPARE(painted.textStart, next);
        QVERIFY(painted.textLength <= kMostLineChars);
        next += painted.textLength;
    }
    QCOMPARE(next, line.size());
}

// Qt shapes each run of one direction or script as an item of its own, and
// in a stretch that cannot break it measures those items again for every
// line it ends there: letters of two directions or scripts in turn, with no
// blank, take seconds a window. Changes inside words are bounded; changes at
// a blank or between Japanese words, where lines may break, cost little and
// are not counted.
void QuoteBandTest::boundedByChangesInWords_data()
{
    QTest::addColumn<QString>("quoteText");
    QTest::addColumn<bool>("overflows");

    // n pairs of two letters: 2n - 1 changes, none where a line may break.
    const int n = kMostChangesInWords / 2;
    const QString latinHebrew = QStringLiteral(u"a\u05D0");
    QTest::newRow("Latin and Hebrew in turn, at the bound") << latinHebrew.repeated(n) + u'a' + u'\r' << false;
    QTest::newRow("Latin and Hebrew in turn, one change past") << latinHebrew.repeated(n + 1) + u'\r' << true;
    // One direction, two scripts.
    const QString latinCyrillic = QStringLiteral(u"a\u0431");
    QTest::newRow("Latin and Cyrillic in turn, at the bound") << latinCyrillic.repeated(n) + u'a' + u'\r' << false;
    QTest::newRow("Latin and Cyrillic in turn, one change past") << latinCyrillic.repeated(n + 1) + u'\r' << true;
    // Digits after a Hebrew letter are a run of their own.
    const QString hebrewDigit = QStringLiteral(u"\u05D01");
    QTest::newRow("Hebrew and digits in turn, at the bound") << hebrewDigit.repeated(n) + u'\u05D0' + u'\r' << false;
    QTest::newRow("Hebrew and digits in turn, one change past") << hebrewDigit.repeated(n + 1) + u'\r' << true;
    // Lines of 8,000 characters (7,999 changes each) and one of 387 (386):
    // 2 x 7,999 + 386 = 16,384. Nothing changes from one line to the next.
    const QString twoLines = (latinHebrew.repeated(4000) + u'\r').repeated(2);
    QTest::newRow("lines of 8,000 in turn, at the bound") << twoLines + latinHebrew.repeated(193) + u'a' + u'\r' << false;
    QTest::newRow("lines of 8,000 in turn, one change past") << twoLines + latinHebrew.repeated(194) + u'\r' << true;
    // 8,200 x 2 = 16,400 changes, all after a blank: some 550 lines of the band.
    QTest::newRow("Latin and Hebrew words in turn") << QStringLiteral(u"ab \u05D0\u05D1 ").repeated(8200) + u'\r'
                                                    << false;
    // Han, Hiragana and Katakana: six changes in eleven characters, 18,000
    // in all, each where a line may break.
    QTest::newRow("Japanese") << QStringLiteral(u"私はテストを書きます。").repeated(3000) + u'\r' << false;
    // Digits after a Latin letter run with it.
    QTest::newRow("Latin letters and digits in turn") << QStringLiteral("a1").repeated(20000) + u'\r' << false;
}

void QuoteBandTest::boundedByChangesInWords()
{
    QFETCH(QString, quoteText);
    QFETCH(bool, overflows);

    Band b;
    const std::optional<Failure> failure =
        testing::failureRaisedBy([&] { b.band.setQuote(testing::quoteLines(quoteText)); });
    if (overflows) {
        QUOTESHOW_VERIFY_OVERFLOW(failure);
        return;
    }
    QVERIFY2(!failure, failure ? qPrintable(failure->errorDescription) : "");
    // Shown whole: every character of every line on a line of the band.
    qsizetype painted = 0;
    for (const QuoteBand::PaintedLine &line : b.band.paintedLines())
        painted += line.textLength;
    QCOMPARE(painted, quoteText.size() - quoteText.count(u'\r'));
}

// Qt 6.4 shapes text in items that it cuts every 4,096 characters. A letter
// outside the BMP (two UTF-16 units) or an Arabic word across such a cut is
// drawn exactly as the same letter or word on its own: the same font, the
// same glyphs (never the replacement glyphs of a split surrogate pair, nor an
// Arabic word's letters in their unjoined forms).
void QuoteBandTest::clustersKeptWhole_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cluster");
    // Where the cluster or word starts in the line, one row per place.
    QTest::addColumn<int>("at");

    const QString letter = QString::fromUcs4(U"\U0001D49C"); // MATHEMATICAL SCRIPT CAPITAL A
    QTest::newRow("letter outside the BMP after 4,095 zero-width spaces")
        << QString(4095, QChar(kZeroWidthSpace)) + letter << letter << 4095;
    // Among words, which wrap: the letter across the cuts within a piece.
    const QString words = QStringLiteral("abcdef ").repeated(3000);
    for (int cut : {8192, 12288}) {
        QString line = words;
        line.replace(cut - 1, 2, letter);
        QTest::addRow("letter outside the BMP across %d", cut) << line << letter << cut - 1;
    }
    // Six letters and a blank: each cut falls inside a word, a letter or
    // more from either end (4,096 = 7 x 585 + 1, 8,192 = + 2, 12,288 = + 3).
    const QString word = QStringLiteral(u"السلام");
    const QString arabic = (word + u' ').repeated(3000);
    for (int cut : {4096, 8192, 12288})
        QTest::addRow("Arabic word across %d", cut) << arabic << word << cut - cut % 7;
    // A word alone in the zero-width spaces of one line of the band, where
    // Qt's own cut falls between two letters that join (drawn "مرح با").
    QTest::newRow("Arabic word after 4,093 zero-width spaces")
        << QString(4093, QChar(kZeroWidthSpace)) + QStringLiteral(u"مرحبا") << QStringLiteral(u"مرحبا") << 4093;
}

void QuoteBandTest::clustersKeptWhole()
{
    QFETCH(QString, line);
    QFETCH(QString, cluster);
    QFETCH(int, at);
    QCOMPARE(line.sliced(at, cluster.size()), cluster);

    Band b;
    b.band.setQuote({line});
    QuoteBand alone;
    alone.setFont(bandFont());
    alone.resize(kBandWidth, 20);
    alone.setQuote({cluster});

    const auto glyphs = [](const QList<QGlyphRun> &runs) {
        QStringList described;
        for (const QGlyphRun &run : runs) {
            QStringList indexes;
            for (quint32 index : run.glyphIndexes())
                indexes += QString::number(index);
            described += run.rawFont().familyName() + u':' + indexes.join(u' ');
        }
        return described;
    };
    const QStringList expected = glyphs(alone.glyphRuns(0, 0, int(cluster.size())));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(glyphs(b.band.glyphRuns(0, at, int(cluster.size()))), expected);
}

QTEST_MAIN(QuoteBandTest)
#include "tst_quoteband.moc"
