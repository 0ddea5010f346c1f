// The quote's band: wrapping within its width, each line of the quote in its
// own direction, plain text, the height that follows the text, and the
// overflow of a quote too tall for any window. Expected positions are worked
// out from the metrics Qt reports for the band's font.

#include "quotes/Failure.h"
#include "tests/common/FailureCapture.h"
#include "window/QuoteBand.h"

#include <QFontMetricsF>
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
constexpr int kLargestWindowPixels = 32767;

const QString kHebrew = QStringLiteral(u"שלום עולם, מה שלומך?");
const QString kArabic = QStringLiteral(u"مرحبا بالعالم.");
const QString kEnglish = QStringLiteral("Hello world, how are you?");

QFont BandFont()
{
    QFont font;
    font.setPointSize(12);
    return font;
}

struct Band {
    QuoteBand band;
    Band()
    {
        band.setFont(BandFont());
        band.resize(kBandWidth, 20);
    }
};

// The lines of a quote as AssembleQuote ends them.
QString QuoteOf(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u'\r';
    return text;
}

// Line tops as drawText puts them: on whole pixels, the font's leading
// between lines. With every line of the font's own height, a line starts
// ceil(ascent + descent + leading) below the one before it.
int LineStepPixels(const QFontMetricsF &metrics)
{
    return int(std::ceil(metrics.ascent() + metrics.descent() + metrics.leading()));
}

int BandHeightForLines(const QFontMetricsF &metrics, int lines)
{
    return (lines - 1) * LineStepPixels(metrics) + int(std::ceil(metrics.ascent() + metrics.descent()));
}

} // namespace

class QuoteBandTest : public QObject {
    Q_OBJECT

private slots:
    void wrapsWithinBand_data();
    void wrapsWithinBand();
    void longLineBreaksAsOneLayout();
    void letterWithManyMarks();
    void directionPerLine_data();
    void directionPerLine();
    void paintsTheLayout();
    void plainText_data();
    void plainText();
    void emptyQuote();
    void heightFollowsLines_data();
    void heightFollowsLines();
    void tooTallQuoteOverflows_data();
    void tooTallQuoteOverflows();
};

void QuoteBandTest::wrapsWithinBand_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("breaksInWords");

    const QString word(300, u'x');
    QTest::newRow("300-character word") << word << true;
    QTest::newRow("words, then a 300-character word") << QStringLiteral("See this: ") + word << true;
    QTest::newRow("300 characters of a word with marks") << QString(150, u'a') + QString(150, QChar(0x301))
                                                         << true;
    QTest::newRow("short words") << QStringLiteral("wrapping words ").repeated(60).trimmed() << false;
    QTest::newRow("words over thousands of lines")
        << QStringLiteral("a few short words and some rather longer ones ").repeated(1000).trimmed() << false;
}

void QuoteBandTest::wrapsWithinBand()
{
    QFETCH(QString, line);
    QFETCH(bool, breaksInWords);

    Band b;
    b.band.SetQuote(line + u'\r');
    const std::vector<QuoteBand::PaintedLine> lines = b.band.PaintedLines();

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
    b.band.SetQuote(line + u'\r');

    QTextLayout whole(line, BandFont(), &b.band);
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
    for (const QuoteBand::PaintedLine &painted : b.band.PaintedLines())
        actual.emplace_back(painted.textStart, painted.textLength);
    QVERIFY(expected.size() > 100);
    QCOMPARE(actual, expected);
}

// A letter under a thousand combining marks stays one character wide, on one
// line with the words around it.
void QuoteBandTest::letterWithManyMarks()
{
    const QString line = QStringLiteral("see a") + QString(1000, QChar(0x301)) + QStringLiteral(" here");

    Band b;
    b.band.SetQuote(line + u'\r');
    const std::vector<QuoteBand::PaintedLine> lines = b.band.PaintedLines();
    QCOMPARE(lines.size(), std::size_t(1));
    QCOMPARE(lines[0].textLength, line.size());
    QCOMPARE(lines[0].rect.width(), QFontMetricsF(BandFont(), &b.band).horizontalAdvance(QStringLiteral("see a here")));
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
    b.band.SetQuote(QuoteOf(quoteLines));
    const std::vector<QuoteBand::PaintedLine> lines = b.band.PaintedLines();
    QCOMPARE(int(lines.size()), quoteLines.size());

    const QFontMetricsF metrics(BandFont(), &b.band);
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
    b.band.setAutoFillBackground(true);
    QPalette palette = b.band.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::yellow);
    b.band.setPalette(palette);
    b.band.SetQuote(QuoteOf({kEnglish, kHebrew}));

    QImage image(b.band.size(), QImage::Format_RGB32);
    b.band.render(&image);
    const std::vector<QuoteBand::PaintedLine> lines = b.band.PaintedLines();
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
    b.band.SetQuote(line + u'\r');
    QCOMPARE(b.band.text(), line);
    const std::vector<QuoteBand::PaintedLine> lines = b.band.PaintedLines();
    QCOMPARE(lines.size(), std::size_t(1));
    QCOMPARE(lines[0].textLength, line.size());
    QCOMPARE(lines[0].rect.width(), QFontMetricsF(BandFont(), &b.band).horizontalAdvance(line));
}

void QuoteBandTest::emptyQuote()
{
    Band b;
    b.band.SetQuote(QString());
    QCOMPARE(b.band.text(), QString());
    // The band keeps one line's height, so it stays visible.
    QCOMPARE(b.band.height(), QFontMetrics(BandFont(), &b.band).height());
    QCOMPARE(b.band.width(), kBandWidth);
}

void QuoteBandTest::heightFollowsLines_data()
{
    QTest::addColumn<QString>("quoteText");
    QTest::addColumn<int>("lineCount");

    QTest::newRow("one line") << "A\r" << 1;
    QTest::newRow("four lines") << "A\rB\rC\rD\r" << 4;
    QTest::newRow("an empty line between") << "A\r\rB\r" << 3;
    QTest::newRow("an empty last line") << "A\r\r" << 2;
    QTest::newRow("a line feed inside a line") << "A\nB\r" << 2;
    QTest::newRow("a lone carriage return") << "\r" << 1;
    QTest::newRow("blank lines inside") << "A\r\r\rB\r" << 4;
    QTest::newRow("no closing carriage return") << "A\rB" << 2;
}

void QuoteBandTest::heightFollowsLines()
{
    QFETCH(QString, quoteText);
    QFETCH(int, lineCount);

    Band b;
    b.band.SetQuote(quoteText);
    const QFontMetricsF metrics(BandFont(), &b.band);
    QCOMPARE(b.band.height(), BandHeightForLines(metrics, lineCount));
    QCOMPARE(b.band.width(), kBandWidth);
    const std::vector<QuoteBand::PaintedLine> lines = b.band.PaintedLines();
    QCOMPARE(int(lines.size()), lineCount);
    for (int i = 0; i < lineCount; ++i)
        QCOMPARE(lines[std::size_t(i)].rect.top(), qreal(i * LineStepPixels(metrics)));
}

void QuoteBandTest::tooTallQuoteOverflows_data()
{
    QTest::addColumn<QString>("quoteText");
    QTest::addColumn<bool>("overflows");

    Band b;
    const QFontMetricsF metrics(BandFont(), &b.band);
    // The most lines of the font that a window of 32,767 pixels holds.
    const int mostLines =
        (kLargestWindowPixels - int(std::ceil(metrics.ascent() + metrics.descent()))) / LineStepPixels(metrics) + 1;
    QVERIFY(BandHeightForLines(metrics, mostLines) <= kLargestWindowPixels);
    QVERIFY(BandHeightForLines(metrics, mostLines + 1) > kLargestWindowPixels);

    QTest::newRow("as many lines as fit") << QStringLiteral("line\r").repeated(mostLines) << false;
    QTest::newRow("one line more") << QStringLiteral("line\r").repeated(mostLines + 1) << true;
    // A word breaks into lines of at most width / advance characters; this one
    // needs at least twice as many lines as fit.
    const int perLine = int(kBandWidth / metrics.horizontalAdvance(u'x'));
    QTest::newRow("one long word") << QString(2 * (mostLines + 1) * perLine, u'x') + u'\r' << true;
    QTest::newRow("one long line of words")
        << QStringLiteral("xxxxxxx ").repeated(2 * (mostLines + 1) * perLine / 8) + u'\r' << true;
}

void QuoteBandTest::tooTallQuoteOverflows()
{
    QFETCH(QString, quoteText);
    QFETCH(bool, overflows);

    Band b;
    const std::optional<Failure> failure = testing::FailureRaisedBy([&] { b.band.SetQuote(quoteText); });
    if (overflows) {
        QVERIFY2(failure, "a quote taller than any window was laid out");
        QCOMPARE(failure->ErrorCode, 6);
        QCOMPARE(failure->ErrorDescription, QStringLiteral("Overflow"));
        return;
    }
    QVERIFY2(!failure, failure ? qPrintable(failure->ErrorDescription) : "");
    // Shown whole: every line of the quote is painted.
    const int quoteLines = int(quoteText.count(u'\r'));
    const std::vector<QuoteBand::PaintedLine> lines = b.band.PaintedLines();
    QCOMPARE(int(lines.size()), quoteLines);
    QCOMPARE(lines.back().paragraph, quoteLines - 1);
    QCOMPARE(b.band.height(), BandHeightForLines(QFontMetricsF(BandFont(), &b.band), quoteLines));
}

QTEST_MAIN(QuoteBandTest)
#include "tst_QuoteBand.moc"
