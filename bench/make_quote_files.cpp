// Writes the generated quote files into a directory, for the start-up and
// memory measurements of the whole program.

#include "bench/QuoteFileGenerator.h"

#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    using namespace quoteshow::bench;
    if (!writeFile(dir.filePath(QStringLiteral("Largest.TXT")), largestShownFile())
        || !writeFile(dir.filePath(QStringLiteral("OneLongLine.TXT")), oneLongLineFile())
        || !writeFile(dir.filePath(QStringLiteral("LongWord.TXT")), longWordFile())
        || !writeFile(dir.filePath(QStringLiteral("LongLineOfWords.TXT")), longLineOfWordsFile())
        || !writeFile(dir.filePath(QStringLiteral("CombiningMarks.TXT")), combiningMarksFile())
        || !writeFile(dir.filePath(QStringLiteral("NulBytes.TXT")), nulBytesFile())
        || !writeFile(dir.filePath(QStringLiteral("ZeroWidthSpaces.TXT")), zeroWidthSpacesFile())
        || !writeFile(dir.filePath(QStringLiteral("ZeroWidthJoiners.TXT")), zeroWidthJoinersFile())
        || !writeFile(dir.filePath(QStringLiteral("LetterWithMarks.TXT")), letterWithMarksFile())
        || !writeFile(dir.filePath(QStringLiteral("LetterWithFewerMarks.TXT")), letterWithFewerMarksFile())
        || !writeFile(dir.filePath(QStringLiteral("SparseLetters.TXT")), sparseLettersFile())
        || !writeFile(dir.filePath(QStringLiteral("Blanks.TXT")), blanksFile())
        || !writeFile(dir.filePath(QStringLiteral("LongZeroWidthLines.TXT")), longZeroWidthLinesFile())
        || !writeFile(dir.filePath(QStringLiteral("MostMarkedLetters.TXT")), mostMarkedLettersFile())
        || !writeFile(dir.filePath(QStringLiteral("TallOrdinaryQuote.TXT")), tallOrdinaryQuoteFile())) {
        std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
