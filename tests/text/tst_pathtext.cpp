// A path as the program's sentences show it, with no widget: isolated where
// it could turn the words around it, its names in path order, cut at the
// system's separators, and its control and format characters made visible
// in the header and the missing-file message alike.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"
#include "tests/common/Isolates.h"
#include "tests/common/VisiblePathRows.h"
#include "text/FailureMessage.h"
#include "text/HeaderText.h"
#include "text/PathText.h"

#include <QTest>

using namespace quoteshow;
using quoteshow::testing::addVisiblePathRows;
using quoteshow::testing::withoutIsolates;

namespace {

// The separators the program splits at on the system it runs on.
const QString kThisSystem = pathSeparators().toString();
const QString kWindowsSeparators = QStringLiteral("/\\");
const QString kPosixSeparators = QStringLiteral("/");

} // namespace

class PathTextTest : public QObject {
    Q_OBJECT

private slots:
    void isolatedPath_data();
    void isolatedPath();
    void controlCharactersShownVisibly_data();
    void controlCharactersShownVisibly();
};

void PathTextTest::isolatedPath_data()
{
    // The characters the path is cut at.
    QTest::addColumn<QString>("separatorSet");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("isolated");

    // FSI U+2068 opens an isolate, PDI U+2069 closes it; a path written
    // left to right, which cannot reorder anything, needs none.
    QTest::newRow("one name") << kThisSystem << "Jokes.TXT" << "Jokes.TXT";
    QTest::newRow("folders") << kThisSystem << "/srv/q.txt" << "/srv/q.txt";
    QTest::newRow("empty path") << kThisSystem << "" << "";
    QTest::newRow("right-to-left name") << kThisSystem << QString::fromUtf8("שלום.txt") << QString::fromUtf8("\u2068שלום.txt\u2069");
    QTest::newRow("right-to-left folder") << kThisSystem << QString::fromUtf8("/srv/שלום/q.txt")
                                          << QString::fromUtf8("\u2068/\u2068srv\u2069/\u2068שלום\u2069/\u2068q.txt\u2069\u2069");
    QTest::newRow("Arabic digits") << kThisSystem << QString::fromUtf8("a/\u0661\u0662.txt")
                                   << QString::fromUtf8("\u2068\u2068a\u2069/\u2068\u0661\u0662.txt\u2069\u2069");
    QTest::newRow("empty name between slashes") << kThisSystem << QString::fromUtf8("a//\u05D0")
                                                << QString::fromUtf8("\u2068\u2068a\u2069//\u2068\u05D0\u2069\u2069");
    // A name's own direction formats are shown, never obeyed: nothing is
    // left in it that could reorder the sentence or unbalance an isolate.
    QTest::newRow("isolate left open") << kThisSystem << QString::fromUtf8("x\u2067y") << QString::fromUtf8("x\uFFFDy");
    QTest::newRow("isolate closed without opening") << kThisSystem << QString::fromUtf8("\u05D0\u2069y")
                                                    << QString::fromUtf8("\u2068\u05D0\uFFFDy\u2069");
    QTest::newRow("override") << kThisSystem << QString::fromUtf8("x\u202Ey") << QString::fromUtf8("x\uFFFDy");
    // The zero-width non-joiner (U+200C) and joiner (U+200D) stay where
    // their script spells with them, and show as U+FFFD anywhere else.
    QTest::newRow("non-joiner in a Persian word") << kThisSystem << QString::fromUtf8("نامه\u200Cها.txt")
                                                  << QString::fromUtf8("\u2068نامه\u200Cها.txt\u2069");
    QTest::newRow("non-joiner after a letter's mark") << kThisSystem << QString::fromUtf8("\u0647\u064E\u200C\u0647")
                                                      << QString::fromUtf8("\u2068\u0647\u064E\u200C\u0647\u2069");
    QTest::newRow("non-joiner before a letter's mark") << kThisSystem << QString::fromUtf8("\u0628\u200C\u064E\u0627")
                                                       << QString::fromUtf8("\u2068\u0628\u200C\u064E\u0627\u2069");
    QTest::newRow("non-joiner after a virama") << kThisSystem << QString::fromUtf8("\u0915\u094D\u200C\u0937.txt")
                                               << QString::fromUtf8("\u0915\u094D\u200C\u0937.txt");
    QTest::newRow("joiner after a virama") << kThisSystem << QString::fromUtf8("\u0915\u094D\u200D\u0937.txt")
                                           << QString::fromUtf8("\u0915\u094D\u200D\u0937.txt");
    QTest::newRow("joiner between two emoji") << kThisSystem << QString::fromUtf8("👩\u200D👧.txt")
                                              << QString::fromUtf8("👩\u200D👧.txt");
    QTest::newRow("joiner after an emoji's variation selector") << kThisSystem << QString::fromUtf8("❤\uFE0F\u200D🔥")
                                                                << QString::fromUtf8("❤\uFE0F\u200D🔥");
    QTest::newRow("joiner after a skin tone") << kThisSystem << QString::fromUtf8("👩🏽\u200D💻")
                                              << QString::fromUtf8("👩🏽\u200D💻");
    QTest::newRow("non-joiner after a letter that joins only on its right") << kThisSystem
        << QString::fromUtf8("\u0627\u200C\u0647") << QString::fromUtf8("\u2068\u0627\uFFFD\u0647\u2069");
    QTest::newRow("non-joiner at the end of a word") << kThisSystem << QString::fromUtf8("نامه\u200C.txt")
                                                     << QString::fromUtf8("\u2068نامه\uFFFD.txt\u2069");
    QTest::newRow("non-joiner starting a name") << kThisSystem << QString::fromUtf8("\u200Cها")
                                                << QString::fromUtf8("\u2068\uFFFDها\u2069");
    QTest::newRow("non-joiner before a virama") << kThisSystem << QString::fromUtf8("\u0915\u200C\u094D\u0937")
                                                << QString::fromUtf8("\u0915\uFFFD\u094D\u0937");
    QTest::newRow("joiner between Arabic letters") << kThisSystem << QString::fromUtf8("نامه\u200Dها")
                                                   << QString::fromUtf8("\u2068نامه\uFFFDها\u2069");
    QTest::newRow("joiner between a letter and an emoji") << kThisSystem << QString::fromUtf8("a\u200D👧")
                                                          << QString::fromUtf8("a\uFFFD👧");
    QTest::newRow("joiner between an emoji and a letter") << kThisSystem << QString::fromUtf8("👩\u200Da")
                                                          << QString::fromUtf8("👩\uFFFDa");
    QTest::newRow("joiner between an emoji and a mark") << kThisSystem << QString::fromUtf8("👩\u200D\u0301")
                                                        << QString::fromUtf8("👩\uFFFD\u0301");
    QTest::newRow("joiner between two box-drawing signs") << kThisSystem << QString::fromUtf8("─\u200D─")
                                                          << QString::fromUtf8("─\uFFFD─");
    QTest::newRow("two joiners between emoji") << kThisSystem << QString::fromUtf8("👩\u200D\u200D👧")
                                               << QString::fromUtf8("👩\uFFFD\uFFFD👧");
    QTest::newRow("joiner ending a folder's name") << kThisSystem << QString::fromUtf8("👩\u200D/👧")
                                                   << QString::fromUtf8("👩\uFFFD/👧");
    QTest::newRow("joiner ending a name") << kThisSystem << QString::fromUtf8("👩\u200D") << QString::fromUtf8("👩\uFFFD");

    // Windows cuts at both separators, even within one path.
    QTest::newRow("backslashes, Windows") << kWindowsSeparators << "C:\\q\\x.txt" << "C:\\q\\x.txt";
    QTest::newRow("both in one path, Windows") << kWindowsSeparators << "C:/q\\x.txt" << "C:/q\\x.txt";
    QTest::newRow("right-to-left folder, Windows")
        << kWindowsSeparators << QString::fromUtf8("C:\\שלום/x.txt")
        << QString::fromUtf8("\u2068\u2068C:\u2069\\\u2068שלום\u2069/\u2068x.txt\u2069\u2069");
    QTest::newRow("UNC path, Windows") << kWindowsSeparators << "\\\\srv\\x.txt" << "\\\\srv\\x.txt";
    // Elsewhere a backslash is a character of a name.
    QTest::newRow("backslash in a name, POSIX") << kPosixSeparators << QString::fromUtf8("/\u05D0\\x.txt")
                                                << QString::fromUtf8("\u2068/\u2068\u05D0\\x.txt\u2069\u2069");
}

void PathTextTest::isolatedPath()
{
    QFETCH(QString, separatorSet);
    QFETCH(QString, path);
    QFETCH(QString, isolated);

    QCOMPARE(quoteshow::isolatedPath(path, separatorSet), isolated);
    QCOMPARE(headerText(path, 4, separatorSet), QStringLiteral("File: ") + isolated + QStringLiteral("  Quote # 4"));
}

void PathTextTest::controlCharactersShownVisibly_data()
{
    addVisiblePathRows();
}

void PathTextTest::controlCharactersShownVisibly()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);

    // Separators stay as they are: the path made visible name by name is
    // the path made visible whole.
    QCOMPARE(visibleName(path), shown);
    QCOMPARE(withoutIsolates(headerText(path, 1)), QStringLiteral("File: ") + shown + QStringLiteral("  Quote # 1"));
    QCOMPARE(withoutIsolates(failureMessage(Failure{ErrorCodes::FileNotFound, QString()}, QuotePath(path))),
             QStringLiteral("Error 53: The file ") + shown + QStringLiteral(" does not exist."));
}

QTEST_GUILESS_MAIN(PathTextTest)
#include "tst_pathtext.moc"
