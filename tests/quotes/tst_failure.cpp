// The program's own codes and their fixed descriptions. How system errors
// map onto them is checked with the messages they give (startup tests).

#include "quotes/Failure.h"

#include <QTest>

using namespace quoteshow;

class FailureTest : public QObject {
    Q_OBJECT

private slots:
    void errorDescriptionFor_data();
    void errorDescriptionFor();
};

void FailureTest::errorDescriptionFor_data()
{
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("errorDescription");

    QTest::newRow("6") << 6 << "Overflow";
    QTest::newRow("7") << 7 << "Out of memory";
    QTest::newRow("9") << 9 << "Subscript out of range";
    QTest::newRow("52") << 52 << "Bad file name or number";
    QTest::newRow("53") << 53 << "File not found";
    QTest::newRow("57") << 57 << "Device I/O error";
    QTest::newRow("67") << 67 << "Too many files";
    QTest::newRow("68") << 68 << "Device unavailable";
    QTest::newRow("70") << 70 << "Permission denied";
    QTest::newRow("71") << 71 << "Disk not ready";
    QTest::newRow("75") << 75 << "Path/File access error";
    QTest::newRow("76") << 76 << "Path not found";
    // No system text stands in for a number outside the table.
    QTest::newRow("number outside the table") << 28 << "Unknown error";
}

void FailureTest::errorDescriptionFor()
{
    QFETCH(int, errorCode);
    QFETCH(QString, errorDescription);

    QCOMPARE(quoteshow::errorDescriptionFor(errorCode), errorDescription);
}

QTEST_GUILESS_MAIN(FailureTest)
#include "tst_failure.moc"
