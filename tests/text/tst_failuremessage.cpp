// The words of the one message a failed start-up shows, with no box: the
// missing file's sentence around its path, and every other code's.

#include "quotes/Failure.h"
#include "quotes/QuotePath.h"
#include "text/FailureMessage.h"

#include <QTest>

using namespace quoteshow;

class FailureMessageTest : public QObject {
    Q_OBJECT

private slots:
    void failureMessage_data();
    void failureMessage();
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

QTEST_GUILESS_MAIN(FailureMessageTest)
#include "tst_failuremessage.moc"
