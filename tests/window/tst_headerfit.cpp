// Paths in the program's sentences: the header and the missing-file message
// read in their own order whatever the path holds, the path's names left to
// right in path order, each in its own direction; a header too long for its
// box loses whole folder names from the middle, and only a file name too
// long on its own is cut inside, never below a few characters. Boxes are
// sized from the very text expected, so no row depends on the fonts
// installed.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"
#include "tests/common/AskedToolTip.h"
#include "tests/common/Isolates.h"
#include "tests/common/VisiblePathRows.h"
#include "text/FailureMessage.h"
#include "text/HeaderText.h"
#include "tests/common/QuoteWindows.h"
#include "window/Arrangement.h"
#include "window/HeaderFit.h"
#include "window/QuoteWindow.h"
#include "window/StoredLayout.h"

#include <QGlyphRun>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

using namespace quoteshow;
using namespace quoteshow::testing;

namespace {

const QString kEllipsis(QChar(0x2026));

QString repeated(const QString &piece, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The header shown with exactly these names, joined by `separators`.
QString headerOf(const QStringList &names, const QString &separators = {})
{
    return headerTextAround(isolatedPathOfNames(names, separators), 1);
}

const QString kWindowsSeparators = QStringLiteral("/\\");

// The one-line box that `text` just fills in `metrics`.
QSize boxFor(const QString &text, const QFontMetrics &metrics)
{
    return metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft, text).size();
}

struct Span {
    qreal left;
    qreal right;
};

// Where the characters [from, from + length) of a laid-out line are drawn.
Span drawnSpan(const QTextLayout &layout, int from, int length)
{
    Span span{1e9, -1e9};
    for (const QGlyphRun &run : layout.glyphRuns(from, length)) {
        const QRectF box = run.boundingRect();
        span.left = std::min(span.left, box.left());
        span.right = std::max(span.right, box.right());
    }
    return span;
}

// `sentence` laid out on one line in `font`: each of `pieces`, found in the
// text in the order given, lies wholly right of the one before it, and each
// of `rightToLeft` starts right of where it ends.
void checkVisualOrder(const QString &sentence, const QFont &font, const QStringList &pieces,
                      const QStringList &rightToLeft)
{
    QTextLayout layout(sentence, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();

    qsizetype searchFrom = 0;
    qreal previousRight = -1e9;
    QString previous;
    for (const QString &piece : pieces) {
        const qsizetype at = sentence.indexOf(piece, searchFrom);
        QVERIFY2(at >= 0, qPrintable(piece));
        searchFrom = at + piece.size();
        const Span span = drawnSpan(layout, int(at), int(piece.size()));
        QVERIFY2(span.left >= previousRight - 0.5,
                 qPrintable(QStringLiteral("\"%1\" at %2..%3 is not right of \"%4\", which ends at %5")
                                .arg(piece)
                                .arg(span.left)
                                .arg(span.right)
                                .arg(previous)
                                .arg(previousRight)));
        previousRight = span.right;
        previous = piece;
    }
    for (const QString &piece : rightToLeft) {
        const qsizetype at = sentence.indexOf(piece);
        QVERIFY2(at >= 0, qPrintable(piece));
        const Span first = drawnSpan(layout, int(at), 1);
        const Span last = drawnSpan(layout, int(at + piece.size() - 1), 1);
        QVERIFY2(first.left > last.left, qPrintable(QStringLiteral("\"%1\" does not read right to left").arg(piece)));
    }
}

// Paths whose own characters could turn a sentence around, with the pieces
// of the path that must show in path order and those that read right to left.
void addPathRows()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("pathPieces");
    QTest::addColumn<QStringList>("rightToLeft");

    const QString hebrewFolders = QString::fromUtf8("ציטוטים/מובחרים/Jokes.TXT");
    QTest::newRow("right-to-left folders") << hebrewFolders
                                           << QStringList{QString::fromUtf8("ציטוטים"),
                                                          QString::fromUtf8("מובחרים"), "Jokes.TXT"}
                                           << QStringList{QString::fromUtf8("ציטוטים"),
                                                          QString::fromUtf8("מובחרים")};
    QTest::newRow("Arabic folder") << QString::fromUtf8("/srv/quotes/اقتباسات/Jokes.TXT")
                                   << QStringList{"srv", "quotes", QString::fromUtf8("اقتباسات"), "Jokes.TXT"}
                                   << QStringList{QString::fromUtf8("اقتباسات")};
    QTest::newRow("Hebrew file name") << QString::fromUtf8("/home/אמרות חכמים.txt")
                                      << QStringList{"home", QString::fromUtf8("אמרות חכמים.txt")}
                                      << QStringList{QString::fromUtf8("אמרות חכמים.txt")};
    // U+202E would reverse what follows it: shown as U+FFFD, it reverses
    // nothing, and the name reads as it is written.
    QTest::newRow("right-to-left override") << QString::fromUtf8("invoice\u202etxt.exe")
                                            << QStringList{"invoice", QString::fromUtf8("\uFFFDtxt.exe")}
                                            << QStringList{};
    // U+2067 would open an isolate the name never closes.
    QTest::newRow("right-to-left isolate left open") << QString::fromUtf8("ציטוט\u2067.txt")
                                                     << QStringList{QString::fromUtf8("ציטוט")} << QStringList{};
    // U+2069 would close an isolate the name never opened.
    QTest::newRow("isolate closed without opening") << QString::fromUtf8("a\u2069שלום")
                                                    << QStringList{QString::fromUtf8("a\uFFFDשלום")}
                                                    << QStringList{QString::fromUtf8("שלום")};
}

} // namespace

class HeaderFitTest : public QObject {
    Q_OBJECT

private slots:
    void headerReadsInOrder_data();
    void headerReadsInOrder();
    void messageReadsInOrder_data();
    void messageReadsInOrder();
    void shortenedAtNames_data();
    void shortenedAtNames();
    void toolTipFitsTheScreen_data();
    void toolTipFitsTheScreen();
    void controlCharactersShownVisibly_data();
    void controlCharactersShownVisibly();
    void windowsPathReadsInOrder();
    void windowsRootKept_data();
    void windowsRootKept();
    void quoteNumberWholeWhenNarrow_data();
    void quoteNumberWholeWhenNarrow();
};

void HeaderFitTest::headerReadsInOrder_data()
{
    addPathRows();
}

void HeaderFitTest::headerReadsInOrder()
{
    QFETCH(QString, path);
    QFETCH(QStringList, pathPieces);
    QFETCH(QStringList, rightToLeft);

    QuoteWindow form(path, quoteOf(QStringLiteral("A\r"), 12), startupTitle());
    // Shown whole where the box is wide enough, so the order is the header's.
    const FittedHeader fitted = fittedHeader(path, 12, headerIn(form)->font(), QSize(1 << 20, 1 << 10));
    const QString whole = fitted.text;
    QCOMPARE(whole, headerText(path, 12));
    QCOMPARE(fitted.heightPixels, 1 << 10);
    checkVisualOrder(whole, headerIn(form)->font(), QStringList{"File:"} + pathPieces + QStringList{"Quote", "#", "12"},
                     rightToLeft);
    // What a screen reader is given, and the tooltip, hold the same text.
    QCOMPARE(headerIn(form)->accessibleName(), whole);
    QCOMPARE(askedToolTip(headerIn(form)).remove(QChar(QChar::LineSeparator)), whole);
}

void HeaderFitTest::messageReadsInOrder_data()
{
    addPathRows();
}

void HeaderFitTest::messageReadsInOrder()
{
    QFETCH(QString, path);
    QFETCH(QStringList, pathPieces);
    QFETCH(QStringList, rightToLeft);

    const QString message = failureMessage(Failure{ErrorCodes::FileNotFound, QString()}, QuotePath(path));
    QCOMPARE(message, QStringLiteral("Error 53: The file ") + quoteshow::isolatedPath(path) + QStringLiteral(" does not exist."));
    checkVisualOrder(message, QFont(), QStringList{"Error", "53:", "The", "file"} + pathPieces
                     + QStringList{"does", "not", "exist."},
                     rightToLeft);
}

void HeaderFitTest::shortenedAtNames_data()
{
    QTest::addColumn<QString>("path");
    // The header whose width sizes the box, as its names.
    QTest::addColumn<QStringList>("boxNames");
    // The header shown, as its names.
    QTest::addColumn<QStringList>("shownNames");

    const QStringList arabic{"", "srv", "quotes", QString::fromUtf8("اقتباسات"), "Jokes.TXT"};
    QTest::newRow("fits whole") << arabic.join(u'/') << arabic << arabic;
    // Four of the five names fit: the middle one goes, the Arabic folder
    // stays whole.
    const QStringList arabicShown{"", "srv", kEllipsis, QString::fromUtf8("اقتباسات"), "Jokes.TXT"};
    QTest::newRow("one folder out of the middle") << arabic.join(u'/') << arabicShown << arabicShown;
    // Four of seven names: two from the start (the root's empty one among
    // them), two from the end.
    const QString home = QStringLiteral("/home/someone/Documents/Quotes/Collected/Wise Sayings.txt");
    const QStringList homeShown{"", "home", kEllipsis, "Collected", "Wise Sayings.txt"};
    QTest::newRow("three folders out of the middle") << home << homeShown << homeShown;
    // A box too small for any folder still shows the file name whole.
    QTest::newRow("file name alone fits") << home << QStringList{"", kEllipsis, "Wise Sayings.txt"}
                                          << QStringList{"", kEllipsis, "Wise Sayings.txt"};
    const QStringList hebrew{QString::fromUtf8("ציטוטים"), kEllipsis, "Jokes.TXT"};
    QTest::newRow("right-to-left folders") << QString::fromUtf8("ציטוטים/מובחרים/Jokes.TXT") << hebrew << hebrew;

    // A lone name too long for the box keeps equal parts of both ends: ten
    // characters here, "Quote" and "k.txt".
    const QString longName = repeated(QStringLiteral("QuotesWithoutAnyBlank"), 8) + QStringLiteral(".txt");
    QTest::newRow("long file name cut inside")
        << QStringLiteral("/home/someone/") + longName << QStringList{kEllipsis, "Quote" + kEllipsis + "k.txt"}
        << QStringList{kEllipsis, "Quote" + kEllipsis + "k.txt"};
    // Six characters at the least: a box just holding them.
    const QStringList sixKept{kEllipsis, "Quo" + kEllipsis + "txt"};
    QTest::newRow("six characters kept") << QStringLiteral("/home/someone/") + longName << sixKept << sixKept;
    QTest::newRow("a name without folders") << longName << QStringList{"Quo" + kEllipsis + "txt"}
                                            << QStringList{"Quo" + kEllipsis + "txt"};
    // Characters are never split from their marks: "é" written as "e" and
    // U+0301 counts as one.
    const QString accented = repeated(QString::fromUtf8("e\u0301"), 40) + QStringLiteral(".txt");
    const QStringList accentedShown{repeated(QString::fromUtf8("e\u0301"), 3) + kEllipsis + "txt"};
    QTest::newRow("letters with marks kept whole") << accented << accentedShown << accentedShown;
    // A name of no more than six characters is never cut.
    QTest::newRow("short name kept whole") << QStringLiteral("/a/b/q.txt") << QStringList{kEllipsis, "q.txt"}
                                           << QStringList{kEllipsis, "q.txt"};
}

void HeaderFitTest::shortenedAtNames()
{
    QFETCH(QString, path);
    QFETCH(QStringList, boxNames);
    QFETCH(QStringList, shownNames);

    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    const QSize box = boxFor(headerOf(boxNames), headerIn(form)->fontMetrics());
    const FittedHeader fitted = fittedHeader(path, 1, headerIn(form)->font(), box);
    QCOMPARE(fitted.text, headerOf(shownNames));
    QCOMPARE(fitted.heightPixels, box.height());
}

void HeaderFitTest::toolTipFitsTheScreen_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("200-character name") << repeated(QStringLiteral("Averylongfilenamewithoutanybreak"), 6)
                                                 + QStringLiteral("abcd.txt");
    QTest::newRow("long right-to-left folders") << repeated(QString::fromUtf8("ציטוטיםמובחרים/"), 12)
                                                         + QStringLiteral("Jokes.TXT");
    QTest::newRow("short path") << "Jokes.TXT";
}

void HeaderFitTest::toolTipFitsTheScreen()
{
    QFETCH(QString, path);

    // 300 px: narrower than any screen the window is shown on.
    constexpr int kWidth = 300;
    const QString whole = headerText(path, 7);
    const QFont font;
    const QString wrapped = wrappedToWidth(whole, font, kWidth);
    // Every character of the header, in order, only line breaks added.
    QCOMPARE(QString(wrapped).remove(QChar(QChar::LineSeparator)), whole);
    // Drawn as the tooltip draws it: every line within the width.
    QTextLayout layout(wrapped, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(1 << 20);
    layout.endLayout();
    const int lines = layout.lineCount();
    for (int i = 0; i < lines; ++i)
        QVERIFY2(layout.lineAt(i).naturalTextWidth() <= kWidth,
                 qPrintable(QStringLiteral("line %1 is %2 px wide").arg(i).arg(layout.lineAt(i).naturalTextWidth())));
    const int naturalWidth = QFontMetrics(font).horizontalAdvance(whole);
    QCOMPARE(lines > 1, naturalWidth > kWidth);
}

void HeaderFitTest::controlCharactersShownVisibly_data()
{
    addVisiblePathRows();
}

void HeaderFitTest::controlCharactersShownVisibly()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);

    const QString header = QStringLiteral("File: ") + shown + QStringLiteral("  Quote # 1");
    QuoteWindow form(path, quoteOf(QStringLiteral("A\r"), 1), startupTitle());
    QCOMPARE(withoutIsolates(headerIn(form)->accessibleName()), header);
    QCOMPARE(withoutIsolates(askedToolTip(headerIn(form))).remove(QChar(QChar::LineSeparator)), header);
    // No break: laid out as the box does, as wide as it likes, it is one
    // line, as tall as a header with no such character.
    const QFontMetrics metrics = headerIn(form)->fontMetrics();
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    const QRect wide(0, 0, 1 << 20, 1 << 20);
    QCOMPARE(metrics.boundingRect(wide, flags, headerText(path, 1)).height(),
             metrics.boundingRect(wide, flags, headerText(QStringLiteral("/tmp/Jokes.TXT"), 1)).height());
}

void HeaderFitTest::windowsPathReadsInOrder()
{
    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    const QFont font = headerIn(form)->font();
    // Right-to-left folders read in path order, as they do between slashes.
    const QString hebrew = QString::fromUtf8("C:\\שלום\\עולם\\Jokes.TXT");
    checkVisualOrder(headerText(hebrew, 1, kWindowsSeparators), font,
                     {"File:", "C:", QString::fromUtf8("שלום"), QString::fromUtf8("עולם"), "Jokes.TXT", "Quote"},
                     {QString::fromUtf8("שלום"), QString::fromUtf8("עולם")});

    // A long path is shortened at whole names, whichever separator stands
    // between them, each kept as written.
    const QString longPath = QStringLiteral("Z:\\tmp\\advwin/Quotes collected over the years\\My Quotes.txt");
    const QStringList shownNames{"Z:", kEllipsis, "My Quotes.txt"};
    const QSize box = boxFor(headerOf(shownNames, QStringLiteral("\\\\")), headerIn(form)->fontMetrics());
    QCOMPARE(fittedHeader(longPath, 1, font, box, kWindowsSeparators).text,
             headerOf(shownNames, QStringLiteral("\\\\")));
    const QStringList twoShown{"Z:", kEllipsis, "Quotes collected over the years", "My Quotes.txt"};
    const QString twoSeparators = QStringLiteral("\\/\\");
    const QSize wider = boxFor(headerOf(twoShown, twoSeparators), headerIn(form)->fontMetrics());
    QCOMPARE(fittedHeader(longPath, 1, font, wider, kWindowsSeparators).text, headerOf(twoShown, twoSeparators));
}

// A shortened path keeps its root whole, with the prefix that reaches it:
// the drive is what tells the paths apart.
void HeaderFitTest::windowsRootKept_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("shownNames");
    QTest::addColumn<QString>("shownSeparators");

    const QString tail = QStringLiteral("\\tmp\\Quotes collected over the years\\My Quotes.txt");
    QTest::newRow("\\\\?\\ drive") << "\\\\?\\C:" + tail
                                   << QStringList{"", "", "?", "C:", kEllipsis, "My Quotes.txt"} << QString(5, u'\\');
    QTest::newRow("\\??\\ drive") << "\\??\\C:" + tail << QStringList{"", "??", "C:", kEllipsis, "My Quotes.txt"}
                                 << QString(4, u'\\');
    QTest::newRow("\\\\?\\UNC share") << "\\\\?\\UNC\\server\\share" + tail
                                      << QStringList{"", "", "?", "UNC", "server", "share", kEllipsis, "My Quotes.txt"}
                                      << QString(7, u'\\');
    QTest::newRow("network share") << "\\\\server\\share" + tail
                                   << QStringList{"", "", "server", "share", kEllipsis, "My Quotes.txt"}
                                   << QString(5, u'\\');
}

void HeaderFitTest::windowsRootKept()
{
    QFETCH(QString, path);
    QFETCH(QStringList, shownNames);
    QFETCH(QString, shownSeparators);

    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    const QString expected = headerOf(shownNames, shownSeparators);
    const QSize box = boxFor(expected, headerIn(form)->fontMetrics());
    QCOMPARE(fittedHeader(path, 1, headerIn(form)->font(), box, kWindowsSeparators).text, expected);
}

void HeaderFitTest::quoteNumberWholeWhenNarrow_data()
{
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("path");

    const QString sample = QStringLiteral("/home/someone/quoteshow/examples/Jokes.TXT");
    const QString longName = QStringLiteral("/srv/") + repeated(QStringLiteral("QuotesWithoutAnyBlank"), 8) + ".txt";
    for (const int width : {320, 400, 480, 756}) {
        QTest::addRow("%d px, sample", width) << width << 96 << sample;
        QTest::addRow("%d px, long name", width) << width << 96 << longName;
        QTest::addRow("%d px, short name", width) << width << 96 << QStringLiteral("Jokes.TXT");
    }
    // Twice the pixels a twip, as at a scale of 2: an 800-px client.
    QTest::addRow("192 dpi, 800 px, sample") << 800 << 192 << sample;
    QTest::addRow("192 dpi, 800 px, long name") << 800 << 192 << longName;
}

void HeaderFitTest::quoteNumberWholeWhenNarrow()
{
    QFETCH(int, clientWidth);
    QFETCH(int, dpi);
    QFETCH(QString, path);

    constexpr int kQuote = 32767;
    const TwipScale scale(dpi, dpi);
    const QSize stored = scale.pixels(StoredLayout::kHeaderTwips).size();
    const int width = columnsFor(scale, clientWidth).headerWidth;
    QuoteWindow form(QStringLiteral("Jokes.TXT"), quoteOf(QStringLiteral("A\r")), startupTitle());
    QFont font = headerIn(form)->font();
    font.setPointSizeF(font.pointSizeF() * dpi / 96);
    const FittedHeader fitted = fittedHeader(path, kQuote, font, QSize(width, stored.height()));
    QVERIFY(fitted.heightPixels >= stored.height());
    QVERIFY2(withoutIsolates(fitted.text).startsWith(QStringLiteral("File: ")), qPrintable(fitted.text));

    // Laid out line by line as the label draws it.
    QTextLayout layout(fitted.text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();
    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        top = std::ceil(top + leading);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    const QString number = QStringLiteral("Quote # %1").arg(kQuote);
    QVERIFY2(fitted.text.endsWith(number), qPrintable(fitted.text));
    const QTextLine numberLine = layout.lineForTextPosition(int(fitted.text.size() - number.size()));
    QVERIFY(numberLine.isValid());
    QCOMPARE(layout.lineForTextPosition(int(fitted.text.size() - 1)).lineNumber(), numberLine.lineNumber());
    QVERIFY2(numberLine.naturalTextWidth() <= width,
             qPrintable(QStringLiteral("%1 px in a %2-px box").arg(numberLine.naturalTextWidth()).arg(width)));
    QVERIFY2(numberLine.y() + numberLine.height() <= fitted.heightPixels,
             qPrintable(QStringLiteral("\"%1\" ends %2 px down a %3-px box")
                            .arg(fitted.text)
                            .arg(numberLine.y() + numberLine.height())
                            .arg(fitted.heightPixels)));
    // The stored width and a short name: the header as it is, in the
    // stored box.
    if (clientWidth == 756 && dpi == 96 && path == QLatin1String("Jokes.TXT")) {
        QCOMPARE(fitted.text, headerText(path, kQuote));
        QCOMPARE(fitted.heightPixels, stored.height());
    }
}

QTEST_MAIN(HeaderFitTest)
#include "tst_headerfit.moc"
