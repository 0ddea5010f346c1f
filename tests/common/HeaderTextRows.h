#pragma once
// The header for a path and a quote number, as the text builds it and the
// window shows it: one table for both (tst_headertext, tst_quotewindowtexts).

#include <QString>
#include <QTest>

namespace quoteshow::testing {

inline void addHeaderTextRows()
{
    QTest::addColumn<QString>("quotePath");
    QTest::addColumn<int>("chosenQuote");
    QTest::addColumn<QString>("expected");

    // Two blanks before "Quote", and a blank where a negative sign would be.
    // A path that could reorder the rest stands between U+2068 and U+2069;
    // one written left to right needs nothing around it.
    QTest::newRow("default file") << "Jokes.TXT" << 7 << QString::fromUtf8("File: Jokes.TXT  Quote # 7");
    QTest::newRow("first quote") << "q.txt" << 1 << QString::fromUtf8("File: q.txt  Quote # 1");
    QTest::newRow("largest count") << "q.txt" << 32767 << QString::fromUtf8("File: q.txt  Quote # 32767");
    QTest::newRow("zero") << "q.txt" << 0 << QString::fromUtf8("File: q.txt  Quote # 0");
    QTest::newRow("negative takes the blank's place")
        << "q.txt" << -3 << QString::fromUtf8("File: q.txt  Quote #-3");
    QTest::newRow("path with blanks and quotes")
        << "\"my quotes.txt\"" << 12 << QString::fromUtf8("File: \"my quotes.txt\"  Quote # 12");
    QTest::newRow("empty path") << "" << 2 << QString::fromUtf8("File:   Quote # 2");
    QTest::newRow("right-to-left name") << QString::fromUtf8("שלום.txt") << 5
                                        << QString::fromUtf8("File: \u2068שלום.txt\u2069  Quote # 5");
}

} // namespace quoteshow::testing
