// The words of the one message a failed start-up shows, with no box: the
// missing file's sentence around its path, and every other code's; and the
// message as the box draws it, its path breakable between characters that
// stay whole when apart, and shortened at whole names.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"
#include "text/FailureMessage.h"

#include <QTest>

using namespace quoteshow;

namespace {

// `text` with a zero-width space (a break opportunity) for each "|".
QString breaks(const char *text)
{
    return QString::fromUtf8(text).replace(u'|', QChar(0x200B));
}

} // namespace

class FailureMessageTest : public QObject {
    Q_OBJECT

private slots:
    void failureMessage_data();
    void failureMessage();
    void shownFailureMessage_data();
    void shownFailureMessage();
};

void FailureMessageTest::failureMessage_data()
{
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("quotePath");
    QTest::addColumn<QString>("expected");

    // A path that could turn the sentence around is isolated (U+2068 ...
    // U+2069), each of its names again; one written left to right as it is.
    QTest::newRow("code 53 names the path")
        << 53 << "File not found" << "dir/q.txt" << QString::fromUtf8("Error 53: The file dir/q.txt does not exist.");
    QTest::newRow("code 53 names a right-to-left path")
        << 53 << "File not found" << QString::fromUtf8("שלום/q.txt")
        << QString::fromUtf8("Error 53: The file \u2068\u2068שלום\u2069/\u2068q.txt\u2069\u2069 does not exist.");
    QTest::newRow("code 53 keeps quotation marks and blanks")
        << 53 << "File not found" << "\" a b \"" << QString::fromUtf8("Error 53: The file \" a b \" does not exist.");
    QTest::newRow("code 53 with a right-to-left override in the name")
        << 53 << "File not found" << QString::fromUtf8("invoice\u202etxt.exe")
        << QString::fromUtf8("Error 53: The file invoice\uFFFDtxt.exe does not exist.");
    QTest::newRow("general form") << 9 << "Subscript out of range" << "Jokes.TXT"
                                  << "Error 9 Subscript out of range occurred.";
    QTest::newRow("negative code keeps its sign, no blank")
        << -5 << "Odd failure" << "Jokes.TXT" << "Error -5 Odd failure occurred.";
    QTest::newRow("largest code") << 2147483647 << "Big" << "q" << "Error 2147483647 Big occurred.";
    QTest::newRow("smallest code") << int(-2147483647 - 1) << "Small" << "q" << "Error -2147483648 Small occurred.";
    QTest::newRow("empty description") << 1234 << "" << "q" << "Error 1234  occurred.";
}

void FailureMessageTest::failureMessage()
{
    QFETCH(int, errorCode);
    QFETCH(QString, description);
    QFETCH(QString, quotePath);
    QFETCH(QString, expected);

    QCOMPARE(quoteshow::failureMessage(Failure{errorCode, description}, QuotePath(quotePath)), expected);
}

void FailureMessageTest::shownFailureMessage_data()
{
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("quotePath");
    // The names the path keeps, or -1 for all of them.
    QTest::addColumn<int>("keptNames");
    QTest::addColumn<int>("namesInMessage");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a break between each two characters")
        << 53 << "File not found" << "ab/c" << -1 << 2
        << breaks("Error 53: The file a|b|/|c does not exist.");
    QTest::newRow("a letter and its mark together")
        << 53 << "File not found" << QString::fromUtf8("e\u0301x") << -1 << 1
        << breaks("Error 53: The file e\u0301|x does not exist.");
    // Isolated, the name is right to left; the isolates join nothing.
    QTest::newRow("Arabic letters that join")
        << 53 << "File not found" << QString::fromUtf8("\u0628\u0628") << -1 << 1
        << breaks("Error 53: The file \u2068|\u0628\u0628|\u2069 does not exist.");
    // Alef joins only the letter before it.
    QTest::newRow("Arabic letters that do not join")
        << 53 << "File not found" << QString::fromUtf8("\u0627\u0628") << -1 << 1
        << breaks("Error 53: The file \u2068|\u0627|\u0628|\u2069 does not exist.");
    QTest::newRow("a virama and the consonant it binds")
        << 53 << "File not found" << QString::fromUtf8("\u0915\u094D\u0937") << -1 << 1
        << breaks("Error 53: The file \u0915\u094D\u0937 does not exist.");
    QTest::newRow("every name kept") << 53 << "File not found" << "/srv/q/x.t" << 4 << 4
                                     << breaks("Error 53: The file /|s|r|v|/|q|/|x|.|t does not exist.");
    QTest::newRow("two names kept") << 53 << "File not found" << "/srv/q/x.t" << 2 << 4
                                    << breaks("Error 53: The file /|\u2026|/|x|.|t does not exist.");
    QTest::newRow("the file's name alone") << 53 << "File not found" << "/srv/q/x.t" << 1 << 4
                                           << breaks("Error 53: The file \u2026|/|x|.|t does not exist.");
    QTest::newRow("no path in the message")
        << 9 << "Subscript out of range" << "/srv/q/x.t" << -1 << 0
        << QStringLiteral("Error 9 Subscript out of range occurred.");
}

void FailureMessageTest::shownFailureMessage()
{
    QFETCH(int, errorCode);
    QFETCH(QString, description);
    QFETCH(QString, quotePath);
    QFETCH(int, keptNames);
    QFETCH(int, namesInMessage);
    QFETCH(QString, shown);

    const Failure failure{errorCode, description};
    QCOMPARE(quoteshow::namesInMessage(failure, QuotePath(quotePath)), qsizetype(namesInMessage));
    QCOMPARE(quoteshow::shownFailureMessage(failure, QuotePath(quotePath), keptNames), shown);
}

QTEST_GUILESS_MAIN(FailureMessageTest)
#include "tst_failuremessage.moc"
