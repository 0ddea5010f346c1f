// The argument text on Windows: the rest of the command line after the
// program's name as Windows reads that name, exactly as typed, except the
// blanks at its end, which cmd leaves before a redirection or a pipe, and a
// path in one pair of quotation marks, which comes without them.

#include "startup/ArgumentText_windows.h"

#include <QTest>

using namespace quoteshow;

class ArgumentTextWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void argumentTextOfCommandLine_data();
    void argumentTextOfCommandLine();
};

void ArgumentTextWindowsTest::argumentTextOfCommandLine_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("argumentText");

    QTest::newRow("no argument") << "quoteshow.exe" << "";
    QTest::newRow("no argument, blanks after the name") << "quoteshow.exe   " << "";
    QTest::newRow("empty line") << "" << "";
    QTest::newRow("one word") << "quoteshow.exe Jokes.TXT" << "Jokes.TXT";
    QTest::newRow("blanks inside stay") << "quoteshow.exe   two  blanks" << "two  blanks";
    QTest::newRow("tab between name and argument") << "quoteshow.exe\tJokes.TXT" << "Jokes.TXT";
    QTest::newRow("outside the code page") << QString::fromUtf8("q.exe \u05E9\u05DC\u05D5\u05DD \u20AC.txt")
                                            << QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD \u20AC.txt");

    // As Explorer passes a dropped file, an "Open with" choice or a shortcut's %1.
    QTest::newRow("path in quotation marks")
        << R"("C:\Program Files\QuoteShow\quoteshow.exe" "C:\Users\me\My Quotes\Jokes.TXT")"
        << R"(C:\Users\me\My Quotes\Jokes.TXT)";
    QTest::newRow("a b.txt in quotation marks") << R"(q.exe "a b.txt")" << "a b.txt";
    QTest::newRow("blanks inside the marks stay") << R"(q.exe " a  b ")" << " a  b ";
    QTest::newRow("empty quotation marks: no argument") << R"(q.exe "")" << "";
    // Any other use of quotation marks is kept as typed.
    QTest::newRow("more than one pair") << R"(q.exe "a"b".txt")" << R"("a"b".txt")";
    QTest::newRow("opening mark only") << R"(q.exe "abc)" << R"("abc)";
    QTest::newRow("closing mark only") << R"(q.exe abc")" << R"(abc")";
    QTest::newRow("one mark alone") << R"(q.exe ")" << R"(")";
    QTest::newRow("two quoted words") << R"(q.exe "a" "b")" << R"("a" "b")";
    QTest::newRow("backslashes and marks as typed") << R"(q.exe a\"b\\" c)" << R"(a\"b\\" c)";

    // cmd passes the blank typed before `>`, `|` or `&&`: blanks and tabs at
    // the end are no part of a name, and the marks around a path are
    // recognised without them.
    QTest::newRow("trailing blank") << "q.exe Jokes.TXT " << "Jokes.TXT";
    QTest::newRow("trailing tab") << "q.exe Jokes.TXT\t" << "Jokes.TXT";
    QTest::newRow("blanks and tabs at the end") << "q.exe my quotes.txt \t  \t" << "my quotes.txt";
    QTest::newRow("blank after a quoted path") << R"(q.exe "C:\t\My Quotes\Jokes.TXT" )"
                                               << R"(C:\t\My Quotes\Jokes.TXT)";
    QTest::newRow("blanks inside the marks stay, after them go") << "q.exe \" a b \"  \t" << " a b ";
    QTest::newRow("--version before a redirection") << "quoteshow.exe --version " << "--version";
    QTest::newRow("/? before a pipe") << "quoteshow.exe /? " << "/?";
    QTest::newRow("only blanks after the name") << "q.exe \t \t" << "";
    QTest::newRow("quotation marks around blanks") << R"(q.exe "  " )" << "  ";

    // The program's name: quoted parts and what touches them are one name.
    QTest::newRow("name quoted in part") << R"("C:\Program Files"\Q\quoteshow.exe x)" << "x";
    QTest::newRow("quoted part inside the name") << R"(C:\"Program Files"\Q\quoteshow.exe x)" << "x";
    QTest::newRow("two quoted parts in the name") << R"("C:\Program Files"\"My Q"\quoteshow.exe x)" << "x";
    QTest::newRow("characters right after a quoted name") << R"("C:\a b\q.exe"x y)" << "y";
    QTest::newRow("quoted name never closed") << R"("C:\a b\q.exe x)" << "";
    QTest::newRow("tab ends a name quoted in part") << "\"C:\\a b\"\\q.exe\t\"x y\"" << "x y";
}

void ArgumentTextWindowsTest::argumentTextOfCommandLine()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, argumentText);
    QCOMPARE(quoteshow::argumentTextOfCommandLine(commandLine), argumentText);
}

QTEST_APPLESS_MAIN(ArgumentTextWindowsTest)
#include "tst_argumenttextwindows.moc"
