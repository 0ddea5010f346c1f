// The argument text on Windows: the rest of the command line after the
// program's name, exactly as typed.

#include "startup/ArgumentText.h"

#include <QTest>

using namespace quoteshow;

// Each row of commandLineTail_data gives a command line and the tail expected from
// quoteshow::commandLineTail, and commandLineTail compares the two.
class ArgumentTextWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void commandLineTail_data();
    void commandLineTail();
};

void ArgumentTextWindowsTest::commandLineTail_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("tail");

    QTest::newRow("no argument") << "quoteshow.exe" << "";
    QTest::newRow("no argument, blanks after the name") << "quoteshow.exe   " << "";
    QTest::newRow("one word") << "quoteshow.exe Jokes.TXT" << "Jokes.TXT";
    // A quoted name ends at its closing mark, so the blank inside it separates nothing, while the
    // argument's marks stay in the tail.
    QTest::newRow("quotation marks stay")
        << R"("C:\Program Files\QuoteShow\quoteshow.exe" "My Quotes.txt")" << R"("My Quotes.txt")";
    QTest::newRow("blanks inside and after stay") << "quoteshow.exe   two  blanks  " << "two  blanks  ";
    QTest::newRow("tab between name and argument") << "quoteshow.exe\tJokes.TXT" << "Jokes.TXT";
    // Characters touching the closing mark of a quoted name begin the tail, so here the tail is "x
    // y".
    QTest::newRow("argument right after a quoted name") << R"("C:\a b\q.exe"x y)" << "x y";
    // With no closing mark the whole line is the name, and nothing is left for the tail.
    QTest::newRow("quoted name never closed") << R"("C:\a b\q.exe x)" << "";
    QTest::newRow("quotation mark inside the name") << R"(C:\a"b"\q.exe "x")" << R"("x")";
    // The tail is the raw text, with no backslash escapes or marks resolved as argument parsing
    // would.
    QTest::newRow("backslashes and quotes kept as typed") << R"(q.exe a\"b\\" c)" << R"(a\"b\\" c)";
    QTest::newRow("outside the code page") << QString::fromUtf8("q.exe \u05E9\u05DC\u05D5\u05DD \u20AC.txt")
                                            << QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD \u20AC.txt");
    QTest::newRow("empty line") << "" << "";
}

void ArgumentTextWindowsTest::commandLineTail()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, tail);
    QCOMPARE(quoteshow::commandLineTail(commandLine), tail);
}

// The slots run without any QApplication, as the function needs none.
QTEST_APPLESS_MAIN(ArgumentTextWindowsTest)
#include "tst_ArgumentTextWindows.moc"
